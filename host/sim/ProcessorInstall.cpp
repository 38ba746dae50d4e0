/*
 * Sets up the simulated processor's CPUID leaves and model-specific registers. install_defaults
 * writes a fixed set first; each configuration key then overrides only the fields it names.
 * Malformed values are reported through add_error and leave the earlier value in place. The
 * generic cpu.leaf and cpu.msr keys are applied last, so they override both the defaults and the
 * dedicated keys such as cpu.signature or cpu.brand.
 */
#include "host/sim/ProcessorInstall.h"

#include <cstdio>
#include <string>

namespace sim {

namespace {

void install_defaults(cpu_model& cpu)
{
    cpu.set_cpuid(0, 0, {3, 0, 0, 0});
    cpu.set_vendor("GenuineQuarn");
    cpu.set_cpuid(1, 0, {0x000006F2, 0x00010800, 0x00000181, 0x0780A131});
    cpu.set_cpuid(3, 0, {0, 0, 0, 0});
    cpu.set_cpuid(0x80000000, 0, {0x80000004, 0, 0, 0});
    cpu.set_brand("      Quarn(R) Simulated Processor 2.00GHz");
    cpu.set_msr(0x17, 0);
    cpu.set_msr(0xCD, 5);
    cpu.set_msr(0x198, 20u << 8);
}

void take_leaf1(config& settings, cpu_model& cpu)
{
    // Leaf 1 is read back and only the configured fields are replaced. brand_index changes only
    // EBX bits 7:0: 0x00010800 with index 5 becomes 0x00010805.
    dos::cpuid_regs leaf1 = cpu.cpuid(1, 0);
    if (auto v = settings.take_number("cpu.signature", 0, 0xFFFFFFFF))
        leaf1.eax = static_cast<uint32_t>(*v);
    if (auto v = settings.take_number("cpu.brand_index", 0, 255))
        leaf1.ebx = (leaf1.ebx & ~0xFFu) | static_cast<uint32_t>(*v);
    if (auto v = settings.take("cpu.features")) {
        unsigned edx = 0, ecx = 0;
        char tail = 0;
        // The trailing %c catches extra text. "781:1" converts 2 items and is accepted; "781:1x"
        // converts 3 and is rejected, as is a value without ECX.
        if (std::sscanf(v->c_str(), "%x:%x%c", &edx, &ecx, &tail) == 2) {
            leaf1.edx = edx;
            leaf1.ecx = ecx;
        } else {
            settings.add_error("cpu.features", "expected EDX:ECX (hexadecimal)");
        }
    }
    cpu.set_cpuid(1, 0, leaf1);
}

void take_leaves(config& settings, cpu_model& cpu)
{
    const std::string prefix = "cpu.leaf.";
    for (const auto& [key, value] : settings.take_prefixed(prefix)) {
        uint64_t leaf = 0;
        unsigned a = 0, b = 0, c = 0, d = 0;
        char tail = 0;
        // The key's suffix is read as hexadecimal by prefixing "0x": cpu.leaf.80000001 sets leaf
        // 0x80000001. Only subleaf 0 is written, and all four registers must be given.
        if (!parse_number("0x" + key.substr(prefix.size()), leaf) || leaf > 0xFFFFFFFF ||
            std::sscanf(value.c_str(), "%x:%x:%x:%x%c", &a, &b, &c, &d, &tail) != 4)
            settings.add_error(key, "expected cpu.leaf.LEAF = EAX:EBX:ECX:EDX (hexadecimal)");
        else
            cpu.set_cpuid(static_cast<uint32_t>(leaf), 0, {a, b, c, d});
    }
}

void take_msrs(config& settings, cpu_model& cpu)
{
    const std::string prefix = "cpu.msr.";
    for (const auto& [key, value] : settings.take_prefixed(prefix)) {
        uint64_t index = 0, content = 0;
        if (!parse_number("0x" + key.substr(prefix.size()), index) || index > 0xFFFFFFFF)
            settings.add_error(key, "expected cpu.msr.INDEX (hexadecimal)");
        else if (value == "none")
            cpu.remove_msr(static_cast<uint32_t>(index));
        else if (parse_number(value, content))
            cpu.set_msr(static_cast<uint32_t>(index), content);
        else
            settings.add_error(key, "expected a number or none");
    }
}

}  // namespace

void install_processor(machine& m, config& settings)
{
    cpu_model& cpu = m.cpu();
    install_defaults(cpu);
    if (auto v = settings.take("cpu.vendor")) {
        // The vendor fills three 4-byte CPUID registers, hence exactly 12 characters; a wrong
        // length keeps the default vendor.
        if (v->size() == 12)
            cpu.set_vendor(*v);
        else
            settings.add_error("cpu.vendor", "expected 12 characters");
    }
    take_leaf1(settings, cpu);
    if (auto v = settings.take_number("cpu.max_leaf", 0, 0xFFFFFFFF)) {
        // Only EAX changes, so a vendor set earlier in leaf 0 is kept. The extended maximum below
        // instead rewrites the whole of leaf 0x80000000.
        dos::cpuid_regs leaf0 = cpu.cpuid(0, 0);
        leaf0.eax = static_cast<uint32_t>(*v);
        cpu.set_cpuid(0, 0, leaf0);
    }
    if (auto v = settings.take_number("cpu.max_extended_leaf", 0, 0xFFFFFFFF))
        cpu.set_cpuid(0x80000000, 0, {static_cast<uint32_t>(*v), 0, 0, 0});
    if (auto v = settings.take("cpu.brand"))
        cpu.set_brand(*v);
    take_leaves(settings, cpu);
    take_msrs(settings, cpu);
}

}  // namespace sim
