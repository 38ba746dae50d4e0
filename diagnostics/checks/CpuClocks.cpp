/*
 * Turns model-specific register contents into a bus clock in MHz and a core ratio for processor
 * families 6 and 15. read_cpu_clocks chooses the family from signature bits 11:8, reads the
 * registers with dos::rdmsr and hands the raw values to the two table functions.
 */
#include "diagnostics/checks/CpuInfo.h"

#include "host/dos/Cpu.h"

namespace {

constexpr std::uint32_t FAMILY_6 = 0x600;
constexpr std::uint32_t FAMILY_15 = 0xF00;

// Bus clocks of family 6 by register 0xCD bits 2:0, in MHz.
constexpr double family6_clocks[8] = {266, 133, 200, 166, 333, 100, 400, 0};

}  // namespace

double family6_bus_clock(std::uint64_t msr_cd) { return family6_clocks[msr_cd & 7]; }

double family15_bus_clock(std::uint64_t msr_2c, std::uint32_t signature)
{
    if (msr_2c & (1u << 18))
        return 0;
    // A set bit 18 has already returned 0, so only a field of 0 reaches the default case.
    switch ((msr_2c >> 16) & 7) {
    case 1: return 133.33;
    case 2: return 200;
    case 3: return 166.67;
    default: return signature < 0xF30 ? 100 : 267.67;
    }
}

int read_cpu_clocks(std::uint32_t signature, double* bus_mhz, std::uint32_t* ratio)
{
    *bus_mhz = 0;
    *ratio = 0;
    std::uint64_t platform = 0, clock_code = 0, status = 0;
    switch (signature & 0xF00) {
    case FAMILY_6:
        if (!dos::rdmsr(0x17, platform) || !dos::rdmsr(0xCD, clock_code) || !dos::rdmsr(0x198, status))
            return 0;
        *ratio = static_cast<std::uint32_t>((status >> 8) & 0x1F);
        *bus_mhz = family6_bus_clock(clock_code);
        return 1;
    case FAMILY_15:
        if (!dos::rdmsr(0x2C, clock_code))
            return 0;
        *ratio = static_cast<std::uint32_t>((clock_code >> 24) & 0xFF);
        *bus_mhz = family15_bus_clock(clock_code, signature);
        return 1;
    default:
        return 0;
    }
}
