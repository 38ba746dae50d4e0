#pragma once
// The key of a hardware CRC check: bits 7-0 the VBE mode's low byte (modes 0x100-0x1FF),
// bits 15-8 the kind (0 hardware cursor, 1 2D, 2 3D), bits 19-16 the sub-test index and
// bits 23-20 the active display devices (1 CRT, 2 TV, 4 EFP, 8 LFP). 0 when the devices
// cannot be read or the mode is outside 0x100-0x1FF.

#include <cstdint>

std::uint32_t hcrc_key(std::uint32_t mode, std::uint32_t kind, std::uint32_t index);
