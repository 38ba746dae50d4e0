#!/usr/bin/env python3
"""Makes the sample video BIOS image samples/vga.dat (4096 bytes): an option ROM of 8
blocks of 512 bytes with its header (55 AA, the size, an entry, the PCI data structure, the
offset of the video BIOS table), a banner, and a video BIOS table "$VBT" of 384 bytes at
0x100 whose settings samples/vga.zsf lays out. Every byte is made here; the table's
checksum byte makes the table sum to 0 and the ROM checksum byte at 0x17 makes the whole ROM
sum to 0. Run once; the file is kept in samples/."""

import struct
import sys
from pathlib import Path

SIZE = 4096
VBT = 0x100
VBT_LENGTH = 0x180


def put(image, offset, data):
    image[offset:offset + len(data)] = data


def make():
    image = bytearray(SIZE)
    # Option-ROM header: signature, size in 512-byte blocks, a short jump to the entry.
    put(image, 0x00, b"\x55\xAA")
    image[0x02] = SIZE // 512
    put(image, 0x03, b"\xEB\x4B")  # jmp 0x50
    put(image, 0x18, struct.pack("<H", 0x30))  # PCI data structure
    put(image, 0x1A, struct.pack("<H", VBT))  # video BIOS table
    # PCI data structure: signature, a made-up vendor and device, display class, size.
    put(image, 0x30, b"PCIR" + struct.pack("<HHHHBBBBHHBBH", 0x5155, 0x0A01, 0, 0x18, 0, 0, 0, 3,
                                           SIZE // 512, 0x0302, 0, 0x80, 0))
    # The entry: xor ax, ax; retf.
    put(image, 0x50, b"\x31\xC0\xCB")
    put(image, 0x60, b"QUARN SAMPLE VIDEO BIOS 3.02\0")

    t = VBT
    put(image, t, b"$VBT" + b"QUARN SAMPLE".ljust(16, b"\0"))
    put(image, t + 0x14, struct.pack("<HH", 100, 0x20))  # version, header size
    put(image, t + 0x18, struct.pack("<H", VBT_LENGTH))
    put(image, t + 0x1C, struct.pack("<I", 0x30))  # data block
    image[t + 0x20] = 1  # boot display: local flat panel
    image[t + 0x21] = 3 | 1 << 4 | 1 << 6  # panel type 3, fit 1, lid switch on
    put(image, t + 0x22, struct.pack("<H", 0x0103))  # boot mode
    image[t + 0x24] = 60  # refresh rate
    image[t + 0x25] = 0b00101101  # hot keys
    put(image, t + 0x26, struct.pack("<H", 0x00C8))  # panel power-on delay
    image[t + 0x28] = 0b10110000  # brightness
    image[t + 0x29] = 50  # lowest refresh rate
    image[t + 0x2A] = 1  # TV standard: PAL
    image[t + 0x2B] = 1  # TV output on
    put(image, t + 0x2C, struct.pack("<H", 0xC0))  # the sign-on text, from the table's start
    # Mode table: mode, width, height, depth, flags.
    modes = [(0x0101, 640, 480, 8, 0b0001), (0x0103, 800, 600, 8, 0b0011),
             (0x0105, 1024, 768, 8, 0b0011), (0x0118, 1024, 768, 24, 0b0111)]
    for row, mode in enumerate(modes):
        put(image, t + 0x30 + 8 * row, struct.pack("<HHHBB", *mode))
    put(image, t + 0x50, b"Internal panel\0External panel\0Projector\0")
    put(image, t + 0x80, b"Made by the kit for its samples.\0")
    put(image, t + 0xC0, b"Quarn Sample Video BIOS\0")

    image[t + 0x1A] = (-sum(image[t:t + VBT_LENGTH])) & 0xFF
    image[0x17] = (-sum(image)) & 0xFF
    assert sum(image[t:t + VBT_LENGTH]) & 0xFF == 0 and sum(image) & 0xFF == 0
    return bytes(image)


def main():
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent.parent / "samples" / "vga.dat"
    path.write_bytes(make())


if __name__ == "__main__":
    main()
