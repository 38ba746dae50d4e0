#pragma once
// The processor: the interrupt flag, CPUID, RDMSR, RDTSC and the cache write-back.

#include "host/dos/Backend.h"

#include <cstdint>

namespace dos {

// Clears the interrupt flag (CLI) and returns whether it was set before.
bool disable_interrupts();
// Puts the flag back as `disable_interrupts` found it.
void restore_interrupts(bool were_enabled);

// Interrupts off for a scope, restored as they were.
class interrupts_off_guard {
public:
    interrupts_off_guard() : were_enabled_(disable_interrupts()) {}
    ~interrupts_off_guard() { restore_interrupts(were_enabled_); }
    interrupts_off_guard(const interrupts_off_guard&) = delete;
    interrupts_off_guard& operator=(const interrupts_off_guard&) = delete;

private:
    bool were_enabled_;
};

cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf = 0);
// Reads a model-specific register; false when the processor has no such register.
bool rdmsr(uint32_t index, uint64_t& value);
uint64_t rdtsc();
// WBINVD: writes back and invalidates the processor caches, so that the graphics device
// sees what the processor wrote.
void wbinvd();

}  // namespace dos
