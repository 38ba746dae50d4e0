#!/usr/bin/env python3
"""Draws the blit test's two pictures of a chip, T5KCHIPS.BMP (40 x 30, the cells of
640 x 480) and T5KCHIPL.BMP (64 x 48, the cells of 1024 x 768), as 24-bit uncompressed
bitmaps: a dark package with silver pins on all four sides and a pin-1 dot, on a green
board. Run once; the files are kept in diagnostics/bitmaps/."""

import struct
import sys
from pathlib import Path

BOARD = (0x1E, 0x6B, 0x2A)
TRACE = (0x3C, 0x9A, 0x48)
PACKAGE = (0x26, 0x26, 0x2C)
PACKAGE_EDGE = (0x50, 0x50, 0x58)
PIN = (0xC8, 0xC8, 0xD0)
DOT = (0xE0, 0xE0, 0xE0)
LABEL = (0xF0, 0xC0, 0x30)


def draw(width, height):
    picture = [[BOARD] * width for _ in range(height)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(height, y1)):
            for x in range(max(0, x0), min(width, x1)):
                picture[y][x] = colour

    # Board traces leading away from the pins.
    for y in range(2, height, 4):
        rect(0, y, width, y + 1, TRACE)

    margin_x, margin_y = width // 5, height // 5
    x0, y0, x1, y1 = margin_x, margin_y, width - margin_x, height - margin_y
    pin_length = max(2, min(width, height) // 8)
    # Pins every other pixel pair along each side.
    for x in range(x0 + 2, x1 - 2, 3):
        rect(x, y0 - pin_length, x + 2, y0, PIN)
        rect(x, y1, x + 2, y1 + pin_length, PIN)
    for y in range(y0 + 2, y1 - 2, 3):
        rect(x0 - pin_length, y, x0, y + 2, PIN)
        rect(x1, y, x1 + pin_length, y + 2, PIN)
    rect(x0, y0, x1, y1, PACKAGE_EDGE)
    rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, PACKAGE)
    dot = max(2, (x1 - x0) // 10)
    rect(x0 + 2, y0 + 2, x0 + 2 + dot, y0 + 2 + dot, DOT)
    # A label stripe across the package's middle.
    middle = (y0 + y1) // 2
    rect(x0 + 3, middle - 1, x1 - 3, middle + 1, LABEL)
    return picture


def bitmap(picture):
    height, width = len(picture), len(picture[0])
    padding = width % 4
    rows = b""
    for row in reversed(picture):  # bottom row first
        rows += b"".join(bytes((b, g, r)) for (r, g, b) in row) + b"\0" * padding
    offset = 14 + 40
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent.parent / "diagnostics" / "bitmaps"
    folder.mkdir(parents=True, exist_ok=True)
    for name, width, height in (("T5KCHIPS.BMP", 40, 30), ("T5KCHIPL.BMP", 64, 48)):
        (folder / name).write_bytes(bitmap(draw(width, height)))


if __name__ == "__main__":
    main()
