#pragma once
// Reads and writes of the flat address space, by linear address (see Backend.h).
// Multi-byte values are little-endian.

#include <cstdint>
#include <span>

namespace dos {

uint8_t peek8(uint32_t linear);
uint16_t peek16(uint32_t linear);
uint32_t peek32(uint32_t linear);
void poke8(uint32_t linear, uint8_t value);
void poke16(uint32_t linear, uint16_t value);
void poke32(uint32_t linear, uint32_t value);

// Bulk copies between the flat address space and the program's own buffers.
void copy_from_linear(uint32_t linear, std::span<uint8_t> out);
void copy_to_linear(uint32_t linear, std::span<const uint8_t> in);
// Sets `count` bytes from `linear` to `value`.
void fill_linear(uint32_t linear, uint8_t value, uint32_t count);

// The BIOS data area's timer tick count at 0040:006C, read with interrupts disabled.
constexpr uint32_t bios_tick_address = 0x46C;
uint32_t bios_tick_count();

}  // namespace dos
