/*
 * Fills the CPUID and MSR tables with a default processor; set_vendor and set_brand pack text into
 * leaf registers four bytes at a time.
 */
#include "host/sim/CpuModel.h"

#include <cstring>

namespace sim {

namespace {
uint32_t text4(const char* s) {
    uint32_t v = 0;
    std::memcpy(&v, s, 4);
    return v;
}
}  // namespace

cpu_model::cpu_model() {
    // Leaf 0 comes first because set_vendor reads it back and keeps its EAX, the highest standard
    // leaf.
    set_cpuid(0, 0, {2, 0, 0, 0});
    set_vendor("GenuineQuarn");
    // Family 6, model 15, stepping 2; features: FPU, TSC, MSR, CX8, APIC, CMOV, MMX,
    // FXSR, SSE, SSE2.
    set_cpuid(1, 0, {0x000006F2, 0x00010800, 0x00000001, 0x0780A131});
    set_cpuid(2, 0, {0x05B0B101, 0x005657F0, 0x00000000, 0x2CB43049});
    set_cpuid(0x80000000, 0, {0x80000004, 0, 0, 0});
    set_brand("Simulated Processor 2.00GHz");
    set_msr(0x17, 0);  // platform id
}

void cpu_model::set_cpuid(uint32_t leaf, uint32_t subleaf, dos::cpuid_regs regs) {
    leaves_[{leaf, subleaf}] = regs;
}

dos::cpuid_regs cpu_model::cpuid(uint32_t leaf, uint32_t subleaf) const {
    auto it = leaves_.find({leaf, subleaf});
    // A missing subleaf falls back to subleaf 0 of the same leaf; a missing leaf answers all
    // zeros.
    if (it == leaves_.end()) it = leaves_.find({leaf, 0});
    return it == leaves_.end() ? dos::cpuid_regs{} : it->second;
}

void cpu_model::set_vendor(std::string_view vendor) {
    dos::cpuid_regs leaf0 = cpuid(0, 0);
    char text[12];
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, vendor.data(), vendor.size() < 12 ? vendor.size() : 12);
    leaf0.ebx = text4(text);
    // Register order EBX, EDX, ECX follows the processor's layout of the vendor text.
    leaf0.edx = text4(text + 4);
    leaf0.ecx = text4(text + 8);
    set_cpuid(0, 0, leaf0);
}

void cpu_model::set_brand(std::string_view brand) {
    char text[48] = {};
    // At most 47 bytes are copied so the 48th stays zero; the 27-character default brand leaves
    // bytes 27 to 47 zero.
    std::memcpy(text, brand.data(), brand.size() < 47 ? brand.size() : 47);
    for (uint32_t i = 0; i < 3; ++i) {
        const char* p = text + 16 * i;
        set_cpuid(0x80000002 + i, 0, {text4(p), text4(p + 4), text4(p + 8), text4(p + 12)});
    }
}

bool cpu_model::read_msr(uint32_t index, uint64_t& value) const {
    auto it = msrs_.find(index);
    if (it == msrs_.end()) return false;
    value = it->second;
    return true;
}

}  // namespace sim
