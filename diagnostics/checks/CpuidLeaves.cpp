/*
 * Fills a CpuidInfo from standard leaves 0 to 3 and brand leaves 0x80000002 to 0x80000004. Leaf 0
 * and leaf 0x80000000 are always queried, while the other leaves are queried only when the maximum
 * those two report reaches them, so unread fields keep their defaults.
 */
#include "diagnostics/checks/CpuInfo.h"

#include "host/dos/Cpu.h"

#include <cstring>

int cpuid_supported()
{
    // The program needs a processor whose flags bit 21 toggles; every processor the
    // platform interface runs on has the instruction.
    return 1;
}

CpuidRegisters cpuid_query(std::uint32_t leaf)
{
    // Subleaf 0 is passed in ECX for every leaf.
    const dos::cpuid_regs r = dos::cpuid(leaf, 0);
    return {r.eax, r.ebx, r.ecx, r.edx};
}

std::int32_t read_cpuid_leaves(CpuidInfo& info)
{
    if (!cpuid_supported())
        return -1;
    const CpuidRegisters leaf0 = cpuid_query(0);
    info.max_standard_leaf = leaf0.eax;
    // The 12 vendor characters come in the order EBX, EDX, ECX, and zeroing bytes 12-15 terminates
    // the string.
    std::memcpy(info.vendor, &leaf0.ebx, 4);
    std::memcpy(info.vendor + 4, &leaf0.edx, 4);
    std::memcpy(info.vendor + 8, &leaf0.ecx, 4);
    std::memset(info.vendor + 12, 0, 4);
    if (info.max_standard_leaf >= 1) {
        const CpuidRegisters leaf1 = cpuid_query(1);
        info.signature = leaf1.eax;
        info.brand_info = leaf1.ebx;
        info.features2 = leaf1.ecx;
        info.features1 = leaf1.edx;
    }
    if (info.max_standard_leaf >= 2) {
        const CpuidRegisters leaf2 = cpuid_query(2);
        info.leaf2[0] = leaf2.eax;
        info.leaf2[1] = leaf2.ebx;
        info.leaf2[2] = leaf2.ecx;
        info.leaf2[3] = leaf2.edx;
    }
    if (info.max_standard_leaf >= 3) {
        const CpuidRegisters leaf3 = cpuid_query(3);
        info.serial_high = leaf3.edx;
        info.serial_low = leaf3.ecx;
    }
    info.max_extended_leaf = cpuid_query(CPUID_EXTENDED_BASE).eax;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t leaf = CPUID_EXTENDED_BASE + 2 + i;
        // A maximum above 0x8000FFFF is not taken as a leaf count. Example: 0x80000004 reads all
        // three leaves, while 0x80000003 reads only the first two and leaves the last 16 brand
        // bytes zero.
        if (info.max_extended_leaf < leaf || info.max_extended_leaf > CPUID_EXTENDED_BASE + 0xFFFF)
            break;
        const CpuidRegisters r = cpuid_query(leaf);
        const std::uint32_t words[4] = {r.eax, r.ebx, r.ecx, r.edx};
        std::memcpy(info.brand + 16 * i, words, 16);
    }
    return static_cast<std::int32_t>(info.max_standard_leaf);
}
