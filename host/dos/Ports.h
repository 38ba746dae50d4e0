#pragma once
// I/O port reads at 8, 16 and 32 bits, writes at 8 and 32.

#include <cstdint>

namespace dos {

uint8_t inp8(uint16_t port);
uint16_t inp16(uint16_t port);
uint32_t inp32(uint16_t port);
void outp8(uint16_t port, uint8_t value);
void outp32(uint16_t port, uint32_t value);

}  // namespace dos
