#!/usr/bin/env python3
"""Turns an icon file of the kind the kit's resources hold (uncompressed, 1, 4 or 8 bits a
pixel with a palette, and the 1-bit transparency mask) into PNG pictures for the desktop's
icon theme: one picture a size, each pixel of the icon a square of pixels (the size a whole
multiple of the icon's), transparent where the mask says so.

    icon_png.py ICON FOLDER NAME SIZE...

writes FOLDER/<size>x<size>/apps/NAME.png for each size, the icon theme's own layout. The
icon file's largest picture is used. Exit status 0 done, 1 a file that cannot be read as such
an icon or a size that is no whole multiple of it, 2 wrong arguments."""

import struct
import sys
import zlib
from pathlib import Path

# The largest icon file read: a 256 x 256 picture of 8 bits a pixel with its mask is 74 KB.
MAX_ICON_FILE = 1 << 20


class IconError(Exception):
    pass


def read_icon(data):
    """The largest picture of the icon file: (width, height, rows of (red, green, blue, alpha)),
    top row first."""
    if len(data) < 6:
        raise IconError("too short for an icon directory")
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise IconError("no icon directory")
    if 6 + 16 * count > len(data):
        raise IconError("the directory runs past the end of the file")
    entries = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        if offset > len(data) or size > len(data) - offset:
            raise IconError(f"picture {i} runs past the end of the file")
        entries.append(data[offset:offset + size])
    pictures = [read_picture(entry) for entry in entries]
    return max(pictures, key=lambda p: p[0] * p[1])


def read_picture(dib):
    if len(dib) < 40:
        raise IconError("a picture too short for its header")
    header, width, height2, planes, bits, compression = struct.unpack_from("<IiiHHI", dib, 0)
    colours_used = struct.unpack_from("<I", dib, 32)[0]
    if header != 40 or compression != 0 or bits not in (1, 4, 8):
        raise IconError("a picture that is not uncompressed with 1, 4 or 8 bits a pixel")
    if not 0 < width <= 256 or height2 <= 0 or height2 % 2 or height2 // 2 > 256:
        raise IconError(f"a picture of {width} x {height2 // 2} pixels")
    height = height2 // 2
    colours = colours_used or (1 << bits)
    if colours > (1 << bits):
        raise IconError("a palette larger than its pixels can name")
    palette_end = 40 + 4 * colours
    row = ((width * bits + 31) // 32) * 4
    mask_row = ((width + 31) // 32) * 4
    if palette_end + (row + mask_row) * height > len(dib):
        raise IconError("a picture shorter than its pixels and mask")
    palette = [struct.unpack_from("<BBB", dib, 40 + 4 * i)[::-1] for i in range(colours)]
    pixels_at = palette_end
    mask_at = pixels_at + row * height
    rows = []
    # The rows are stored bottom-up.
    for y in reversed(range(height)):
        line = []
        for x in range(width):
            bit = x * bits
            byte = dib[pixels_at + y * row + bit // 8]
            index = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1)
            if index >= colours:
                raise IconError(f"a pixel of colour {index} outside the palette")
            transparent = dib[mask_at + y * mask_row + x // 8] & (0x80 >> (x % 8))
            line.append((0, 0, 0, 0) if transparent else palette[index] + (255,))
        rows.append(line)
    return width, height, rows


def png(width, height, rows, scale):
    """A PNG file (8-bit RGBA) of the rows, each pixel a scale x scale square."""
    raw = bytearray()
    for line in rows:
        scaled = bytearray(b"\0")
        for pixel in line:
            scaled += bytes(pixel) * scale
        raw += bytes(scaled) * scale

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def main(argv):
    if len(argv) < 5 or not all(size.isdigit() and int(size) > 0 for size in argv[4:]):
        print("usage: icon_png.py ICON FOLDER NAME SIZE...", file=sys.stderr)
        return 2
    icon, folder, name, sizes = Path(argv[1]), Path(argv[2]), argv[3], [int(s) for s in argv[4:]]
    try:
        if not icon.is_file() or icon.stat().st_size > MAX_ICON_FILE:
            raise IconError(f"not a regular file of at most {MAX_ICON_FILE} bytes")
        width, height, rows = read_icon(icon.read_bytes())
        if width != height:
            raise IconError(f"a picture of {width} x {height} pixels is not square")
        for size in sizes:
            if size % width:
                raise IconError(f"the size {size} is no whole multiple of the icon's {width}")
        for size in sizes:
            out = folder / f"{size}x{size}" / "apps" / f"{name}.png"
            out.parent.mkdir(parents=True, exist_ok=True)
            temporary = out.with_name(out.name + ".part")
            temporary.write_bytes(png(width, height, rows, size // width))
            temporary.replace(out)
    except (IconError, OSError) as error:
        print(f"icon_png.py: {icon}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
