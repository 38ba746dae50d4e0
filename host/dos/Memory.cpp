#include "host/dos/Memory.h"

#include "host/dos/Backend.h"
#include "host/dos/Cpu.h"

#include <algorithm>
#include <array>

namespace dos {

uint8_t peek8(uint32_t linear) { return current_backend().read8(linear); }
uint16_t peek16(uint32_t linear) { return current_backend().read16(linear); }
uint32_t peek32(uint32_t linear) { return current_backend().read32(linear); }
void poke8(uint32_t linear, uint8_t value) { current_backend().write8(linear, value); }
void poke16(uint32_t linear, uint16_t value) { current_backend().write16(linear, value); }
void poke32(uint32_t linear, uint32_t value) { current_backend().write32(linear, value); }

void copy_from_linear(uint32_t linear, std::span<uint8_t> out) {
    current_backend().read_block(linear, out);
}

void copy_to_linear(uint32_t linear, std::span<const uint8_t> in) {
    current_backend().write_block(linear, in);
}

void fill_linear(uint32_t linear, uint8_t value, uint32_t count) {
    std::array<uint8_t, 4096> chunk;
    chunk.fill(value);
    while (count > 0) {
        uint32_t n = std::min<uint32_t>(count, chunk.size());
        current_backend().write_block(linear, std::span<const uint8_t>(chunk.data(), n));
        linear += n;
        count -= n;
    }
}

uint32_t bios_tick_count() {
    interrupts_off_guard off;
    return peek32(bios_tick_address);
}

}  // namespace dos
