#pragma once
// I/O port reads and writes of 32 bits.

#include <cstdint>

namespace dos {

uint32_t inp32(uint16_t port);
void outp32(uint16_t port, uint32_t value);

}  // namespace dos
