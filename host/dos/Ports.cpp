/*
 * Each 32-bit port read or write forwards to the installed backend.
 */
#include "host/dos/Ports.h"

#include "host/dos/Backend.h"

namespace dos {

uint32_t inp32(uint16_t port) { return current_backend().in32(port); }
void outp32(uint16_t port, uint32_t value) { current_backend().out32(port, value); }

}  // namespace dos
