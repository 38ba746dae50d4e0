#!/usr/bin/env python3
"""Draws zul's own pictures as 16-colour uncompressed bitmaps: the splash picture (bitmap
202, 370 x 254: the product's name, title and version stand over its top bands, the white
texts of the splash over its dark middle, its chip at the bottom right), the
About box's small picture (bitmap 155, 80 x 80: an option-ROM chip) and its mark (bitmap
156, 80 x 48: a ring with a bar, in the About box's blue and orange). Run once; the files
are kept in imageeditor/app/resources/."""

import struct
import sys
from pathlib import Path

# The 16 colours (red, green, blue); the pictures use them by index.
PALETTE = [
    (0xFF, 0xFF, 0xFF),  # 0 white
    (0x00, 0x00, 0x00),  # 1 black
    (0x08, 0x10, 0x38),  # 2 night blue
    (0x0C, 0x1C, 0x58),  # 3 deep blue
    (0x10, 0x2C, 0x7C),  # 4 blue
    (0x18, 0x40, 0xA0),  # 5 bright blue
    (0x00, 0x33, 0xFF),  # 6 the About box's blue
    (0xFF, 0x99, 0x00),  # 7 the About box's orange
    (0x26, 0x26, 0x2C),  # 8 chip package
    (0x50, 0x50, 0x58),  # 9 package edge
    (0xC8, 0xC8, 0xD0),  # 10 pins
    (0x30, 0x90, 0x48),  # 11 board green
    (0x60, 0xC0, 0x70),  # 12 trace green
    (0x90, 0xB8, 0xF0),  # 13 pale blue
    (0xF0, 0xC0, 0x30),  # 14 label yellow
    (0x80, 0x80, 0x80),  # 15 grey
]


class Picture:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[y][x] = colour

    def ring(self, cx, cy, outer, inner, colour):
        for y in range(self.height):
            for x in range(self.width):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if inner * inner <= d <= outer * outer:
                    self.pixels[y][x] = colour

    def chip(self, x0, y0, x1, y1, pin_length):
        for x in range(x0 + 2, x1 - 2, 4):
            self.rect(x, y0 - pin_length, x + 2, y0, 10)
            self.rect(x, y1, x + 2, y1 + pin_length, 10)
        self.rect(x0, y0, x1, y1, 9)
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 8)
        dot = max(2, (x1 - x0) // 10)
        self.rect(x0 + 3, y0 + 3, x0 + 3 + dot, y0 + 3 + dot, 10)
        middle = (y0 + y1) // 2
        self.rect(x0 + 4, middle - 1, x1 - 4, middle + 2, 14)


def splash():
    p = Picture(370, 254, 2)
    # Bands from night blue at the bottom to bright blue at the top.
    for band, colour in enumerate((5, 4, 3)):
        p.rect(0, band * 30, 370, band * 30 + 30, colour)
    # A strip of image bytes along the foot, left of the chip: cells lit where a byte of a
    # made-up header pattern has bits set.
    pattern = [0x55, 0xAA, 0x40, 0x24, 0x56, 0x42, 0x54, 0x00]
    for column in range(34):
        byte = pattern[column % len(pattern)]
        for bit in range(8):
            colour = 13 if byte & (1 << bit) else 3
            p.rect(6 + column * 8, 222 + bit * 3, 12 + column * 8, 224 + bit * 3, colour)
    # The option-ROM chip on its board at the bottom right, below the splash's texts (the
    # product's name, title and version lie over the top bands, the white texts over the
    # middle).
    p.rect(286, 220, 362, 248, 11)
    for y in range(224, 248, 6):
        p.rect(286, y, 362, y + 1, 12)
    p.chip(298, 227, 350, 241, 3)
    # The orange bar of the About box along the picture's foot.
    p.rect(0, 250, 370, 254, 7)
    return p


def picture():
    p = Picture(80, 80, 0)
    p.rect(6, 6, 74, 74, 11)
    for y in range(12, 74, 8):
        p.rect(6, y, 74, y + 2, 12)
    p.chip(18, 24, 62, 56, 6)
    return p


def logo():
    p = Picture(80, 48, 0)
    p.ring(28, 24, 20, 13, 6)
    p.rect(36, 32, 52, 40, 7)
    p.rect(54, 14, 76, 20, 6)
    p.rect(54, 24, 70, 30, 7)
    return p


def bitmap(p):
    row_bytes = (p.width + 1) // 2
    padding = (4 - row_bytes % 4) % 4
    rows = b""
    for row in reversed(p.pixels):  # bottom row first
        packed = bytearray()
        for x in range(0, p.width, 2):
            high = row[x]
            low = row[x + 1] if x + 1 < p.width else 0
            packed.append(high << 4 | low)
        rows += bytes(packed) + b"\0" * padding
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, p.width, p.height, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    return header + info + palette + rows


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent.parent / "imageeditor" / "app" / "resources"
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in (("splash.bmp", splash), ("picture.bmp", picture), ("logo.bmp", logo)):
        (folder / name).write_bytes(bitmap(draw()))


if __name__ == "__main__":
    main()
