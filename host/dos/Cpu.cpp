/*
 * Forwards each processor operation to the installed backend; the interrupt pair reads the flag
 * before clearing it, so nested callers restore exactly what they found.
 */
#include "host/dos/Cpu.h"

namespace dos {

// The flag is read before it is cleared: a caller that already had interrupts off gets false back,
// so its restore leaves them off for the outer scope.
bool disable_interrupts() {
    backend& b = current_backend();
    bool were = b.interrupts_enabled();
    b.set_interrupts_enabled(false);
    return were;
}

void restore_interrupts(bool were_enabled) {
    current_backend().set_interrupts_enabled(were_enabled);
}

cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf) { return current_backend().cpuid(leaf, subleaf); }
bool rdmsr(uint32_t index, uint64_t& value) { return current_backend().read_msr(index, value); }
uint64_t rdtsc() { return current_backend().read_tsc(); }
void wbinvd() { current_backend().write_back_invalidate_caches(); }

}  // namespace dos
