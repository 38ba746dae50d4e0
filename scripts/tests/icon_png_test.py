#!/usr/bin/env python3
"""Tests of the icon converter (scripts/icon_png.py): the pictures it writes hold the icon's
pixels the right way up, in the palette's colours, transparent where the mask says so, each
pixel a square of the size's scale; icons it cannot read and sizes it cannot make are refused
with status 1, and nothing is written then."""

import shutil
import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import draw_zul_pictures  # noqa: E402
import icon_png  # noqa: E402

RED, BLUE, WHITE = draw_zul_pictures.RED, draw_zul_pictures.BLUE, draw_zul_pictures.WHITE
PALETTE = draw_zul_pictures.PALETTE


def sample_icon():
    """A 16 x 16 icon, white, with a red top-left pixel, a blue bottom row and a transparent
    top-right pixel: each corner tells rows and columns apart."""
    picture = draw_zul_pictures.canvas(16, 16, WHITE)
    picture[0][0] = RED
    picture[15] = [BLUE] * 16
    picture[0][15] = None
    return draw_zul_pictures.icon_file(picture)


def read_png(data):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA PNG without filters."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        assert struct.unpack_from(">I", data, at + 8 + length)[0] == zlib.crc32(kind + body)
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour = struct.unpack_from(">IIBB", chunks[b"IHDR"])
    assert (depth, colour) == (8, 6)
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + 4 * width
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return width, height, rows


class IconPngTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.icon = self.folder / "sample.ico"
        self.icon.write_bytes(sample_icon())
        self.theme = self.folder / "hicolor"

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_tool(self, *sizes, icon=None):
        return icon_png.main(["icon_png.py", str(icon or self.icon), str(self.theme), "sample", *map(str, sizes)])

    def test_each_size_holds_the_icons_pixels_scaled(self):
        self.assertEqual(self.run_tool(16, 48), 0)
        red, blue, white = (PALETTE[RED] + (255,), PALETTE[BLUE] + (255,), PALETTE[WHITE] + (255,))
        for size in (16, 48):
            with self.subTest(size=size):
                width, height, rows = read_png((self.theme / f"{size}x{size}/apps/sample.png").read_bytes())
                scale = size // 16
                self.assertEqual((width, height), (size, size))
                self.assertEqual(rows[0][0], red)
                self.assertEqual(rows[scale - 1][scale - 1], red)
                self.assertEqual(rows[scale][scale], white)
                self.assertEqual(rows[0][size - 1][3], 0)
                self.assertEqual(rows[0][size - 1 - scale], white)
                self.assertEqual(rows[size - 1], [blue] * size)
                self.assertEqual(rows[size - 1 - scale][0], white)

    def test_refused_icons_and_sizes_write_nothing(self):
        good = sample_icon()
        cases = {
            "a size that is no multiple of the icon": (good, 24),
            "a cut picture": (good[:-40], 16),
            "a directory entry past the end": (good[:6 + 16], 16),
            "no icon directory": (b"BM" + good[2:], 16),
            "an empty file": (b"", 16),
        }
        for what, (data, size) in cases.items():
            with self.subTest(what):
                broken = self.folder / "broken.ico"
                broken.write_bytes(data)
                self.assertEqual(self.run_tool(16, size, icon=broken), 1)
                self.assertFalse(self.theme.exists())


if __name__ == "__main__":
    unittest.main()
