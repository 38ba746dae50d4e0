#!/usr/bin/env python3
"""Draws zul's small pictures as 16-colour uncompressed bitmaps: the tool bar strip of
resource 128 (Open, Save, Cut, Copy, Paste, About; 16 x 15 each, 96 x 15 in all), the
page tree's icons 130 (a page), 131 (a page, selected), 154 (a modified page) and 155 (a
modified page, selected), and the program's icon on the desktop, zul.ico (a chip with a
yellow Z; the build makes the icon theme's pictures of it, desktop/), 16 x 16 each with
their transparency mask. Run once; the files are kept in imageeditor/app/resources/."""

import struct
import sys
from pathlib import Path

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, GREEN, YELLOW, BLUE, \
    MAGENTA, CYAN, WHITE = range(16)
# The tool bar's background, shown as the button face.
FACE = SILVER


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def rect(picture, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(picture), y1)):
        for x in range(max(0, x0), min(len(picture[0]), x1)):
            picture[y][x] = colour


def frame(picture, x0, y0, x1, y1, colour):
    rect(picture, x0, y0, x1, y0 + 1, colour)
    rect(picture, x0, y1 - 1, x1, y1, colour)
    rect(picture, x0, y0, x0 + 1, y1, colour)
    rect(picture, x1 - 1, y0, x1, y1, colour)


def sheet(picture, x0, y0, x1, y1, paper=WHITE, lines=GREY):
    rect(picture, x0, y0, x1, y1, paper)
    frame(picture, x0, y0, x1, y1, BLACK)
    for y in range(y0 + 3, y1 - 2, 2):
        rect(picture, x0 + 2, y, x1 - 2, y + 1, lines)


def draw_open(p):
    rect(p, 1, 4, 7, 6, OLIVE)              # the folder's tab
    rect(p, 1, 6, 13, 13, YELLOW)           # the folder
    frame(p, 1, 6, 13, 13, OLIVE)
    rect(p, 4, 9, 15, 13, OLIVE)            # its open flap
    rect(p, 10, 1, 13, 2, BLACK)            # the arrow out of it
    rect(p, 13, 2, 14, 5, BLACK)


def draw_save(p):
    rect(p, 1, 1, 15, 14, NAVY)             # the disk
    rect(p, 3, 1, 13, 7, WHITE)             # its label
    rect(p, 4, 9, 12, 14, SILVER)           # its shutter
    rect(p, 9, 10, 11, 13, NAVY)


def draw_cut(p):
    for i in range(7):                      # the blades crossing
        p[1 + i][4 + i] = BLACK
        p[1 + i][11 - i] = BLACK
    frame(p, 2, 9, 7, 14, NAVY)             # the handles
    frame(p, 9, 9, 14, 14, NAVY)


def draw_copy(p):
    sheet(p, 1, 1, 10, 11)
    sheet(p, 6, 4, 15, 15)


def draw_paste(p):
    rect(p, 1, 2, 12, 14, OLIVE)            # the board
    rect(p, 4, 1, 9, 4, GREY)               # its clip
    sheet(p, 6, 5, 15, 15)


def draw_about(p):
    rect(p, 3, 1, 13, 14, NAVY)             # a blue badge with a white "?"
    rect(p, 5, 3, 11, 4, WHITE)
    rect(p, 10, 4, 11, 7, WHITE)
    rect(p, 7, 7, 10, 8, WHITE)
    rect(p, 7, 8, 8, 10, WHITE)
    rect(p, 7, 11, 8, 13, WHITE)


def tool_bar():
    strip = canvas(96, 15, FACE)
    for i, draw in enumerate([draw_open, draw_save, draw_cut, draw_copy, draw_paste, draw_about]):
        button = canvas(16, 15, FACE)
        draw(button)
        for y in range(15):
            strip[y][16 * i:16 * i + 16] = button[y]
    return strip


def page_icon(selected, modified):
    # Transparent outside the sheet (colour None).
    p = canvas(16, 16, None)
    paper = YELLOW if selected else WHITE
    sheet(p, 3, 1, 13, 15, paper, BLUE if selected else GREY)
    if modified:
        rect(p, 9, 9, 15, 15, RED)          # a red mark in the corner
        frame(p, 9, 9, 15, 15, DARK_RED)
    return p


def app_icon():
    # Transparent around the chip and between its pins.
    p = canvas(16, 16, None)
    for y in range(3, 14, 2):               # the pins on both sides
        rect(p, 0, y, 3, y + 1, SILVER)
        rect(p, 13, y, 16, y + 1, SILVER)
    rect(p, 2, 1, 14, 15, GREY)             # the package
    rect(p, 3, 2, 13, 14, BLACK)
    p[3][4] = SILVER                        # its notch
    rect(p, 5, 4, 12, 6, YELLOW)            # the Z: its top bar, its stroke, its foot
    for i in range(6):
        rect(p, 10 - i, 6 + i, 12 - i, 7 + i, YELLOW)
    rect(p, 5, 11, 12, 13, YELLOW)
    return p


def dib(picture, with_mask):
    """The bitmap's header and rows (bottom-up, 4 bits a pixel), and for an icon the
    header's doubled height and the 1-bit transparency mask after the colours."""
    height = len(picture)
    width = len(picture[0])
    row = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        line = bytearray(row)
        for x in range(width):
            colour = picture[y][x]
            value = 0 if colour is None else colour
            line[x // 2] |= value << (4 if x % 2 == 0 else 0)
        pixels += line
    mask = bytearray()
    if with_mask:
        mask_row = ((width + 31) // 32) * 4
        for y in reversed(range(height)):
            line = bytearray(mask_row)
            for x in range(width):
                if picture[y][x] is None:
                    line[x // 8] |= 0x80 >> (x % 8)
            mask += line
    header = struct.pack("<IiiHHIIiiII", 40, width, height * (2 if with_mask else 1), 1, 4, 0,
                         len(pixels) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return header + palette + bytes(pixels) + bytes(mask)


def bitmap_file(picture):
    body = dib(picture, False)
    offset = 14 + 40 + 64
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, offset) + body


def icon_file(picture):
    body = dib(picture, True)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", len(picture[0]), len(picture), 16, 0, 1, 4, len(body), 6 + 16)
    return directory + entry + body


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / \
        "imageeditor" / "app" / "resources"
    out.mkdir(parents=True, exist_ok=True)
    (out / "toolbar128.bmp").write_bytes(bitmap_file(tool_bar()))
    for name, selected, modified in [(130, False, False), (131, True, False), (154, False, True),
                                     (155, True, True)]:
        (out / f"page{name}.ico").write_bytes(icon_file(page_icon(selected, modified)))
    (out / "zul.ico").write_bytes(icon_file(app_icon()))


if __name__ == "__main__":
    main()
