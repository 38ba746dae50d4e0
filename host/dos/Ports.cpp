#include "host/dos/Ports.h"

#include "host/dos/Backend.h"

namespace dos {

uint8_t inp8(uint16_t port) { return current_backend().in8(port); }
uint16_t inp16(uint16_t port) { return current_backend().in16(port); }
uint32_t inp32(uint16_t port) { return current_backend().in32(port); }
void outp8(uint16_t port, uint8_t value) { current_backend().out8(port, value); }
void outp32(uint16_t port, uint32_t value) { current_backend().out32(port, value); }

}  // namespace dos
