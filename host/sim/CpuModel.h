#pragma once
// The simulated processor: a table of CPUID answers by (leaf, subleaf), a table of
// model-specific registers (RDMSR of any other index faults, reported as false), a time
// stamp counter that runs at `tsc_mhz` with the virtual clock, the interrupt flag and a
// count of cache write-backs. Device files and the configuration add leaves and MSRs.

#include "host/dos/Backend.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

namespace sim {

class cpu_model {
public:
    cpu_model();  // a 2 GHz "GenuineQuarn" processor with TSC and MSR support

    void set_cpuid(uint32_t leaf, uint32_t subleaf, dos::cpuid_regs regs);
    // Leaves with no entry answer 0s (beyond the maximum leaf, as the processor does).
    dos::cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf) const;
    // The vendor text of leaf 0 (EBX, EDX, ECX), cut or padded with blanks to 12 characters.
    void set_vendor(std::string_view vendor);
    // Sets the 48-character brand string of leaves 0x80000002-0x80000004.
    void set_brand(std::string_view brand);

    void set_msr(uint32_t index, uint64_t value) { msrs_[index] = value; }
    void remove_msr(uint32_t index) { msrs_.erase(index); }
    bool read_msr(uint32_t index, uint64_t& value) const;

    uint32_t tsc_mhz = 2000;
    bool interrupts_enabled = true;
    uint64_t interrupt_disables = 0;
    uint64_t cache_write_backs = 0;

private:
    std::map<std::pair<uint32_t, uint32_t>, dos::cpuid_regs> leaves_;
    std::map<uint32_t, uint64_t> msrs_;
};

}  // namespace sim
