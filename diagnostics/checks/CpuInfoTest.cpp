/*
 * Runs the processor information subtest: read_cpuid_leaves fills one CpuidInfo, and the print
 * helpers turn it into log lines. Identification, serial number and brand are printed only for the
 * GenuineQuarn vendor. The clock lines are attempted for every vendor but printed only for that
 * one. The feature flags follow when the xcpu option is set, and test_cpu_info wraps the subtest
 * in its own subsection.
 */
#include "diagnostics/framework/Framework.h"
#include "diagnostics/checks/CpuInfo.h"
#include "diagnostics/checks/InfoTests.h"

#include <cstring>

namespace {

// read_cpuid_leaves zeroes bytes 12-15 of the vendor field, so strcmp sees a terminated
// 12-character string.
bool is_quarn(const CpuidInfo& info) { return std::strcmp(info.vendor, CPU_VENDOR_QUARN) == 0; }

void print_identification(const CpuidInfo& info)
{
    LogPrint("\tType:\t\t\t%d\t\t", static_cast<int>(info.type()));
    if (info.type() == 1)
        LogPrint("Overdrive Processor");
    else if (info.type() == 2)
        LogPrint("Upgrade in Dual Processor System");
    else if (info.type() == 0 && info.family() == 5 && (info.model() == 1 || info.model() == 2))
        LogPrint("Overdrive Processor");
    LogPrint("\n\tFamily:\t\t\t%d\n", static_cast<int>(info.family()));
    LogPrint("\tModel:\t\t\t%d\n", static_cast<int>(info.model()));
    if (info.family() == 6 && info.model() >= 8 && info.brand_index() != 0)
        LogPrint("\tBrand ID:\t\t%d\n", static_cast<int>(info.brand_index()));
    LogPrint("\tStepping:\t\t%d\n", static_cast<int>(info.stepping()));
}

void print_serial_number(const CpuidInfo& info)
{
    // Six 16-bit groups are printed, the low half of each word before its high half. Signature
    // 0x00000F29 prints as 3881-0000 before the serial groups.
    const std::uint32_t groups[6] = {info.signature & 0xFFFF, info.signature >> 16,
                                     info.serial_high & 0xFFFF, info.serial_high >> 16,
                                     info.serial_low & 0xFFFF, info.serial_low >> 16};
    // The serial's groups have always been printed with "%04.4d" (the '0' flag has no effect
    // beside a precision); the log keeps that form.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    LogPrint("\tSerial Number:\t\t\t%04.4d", static_cast<int>(groups[0]));
    for (int i = 1; i < 6; ++i)
        LogPrint("-%04.4d", static_cast<int>(groups[i]));
#pragma GCC diagnostic pop
    LogPrint("\n");
}

void print_brand(const CpuidInfo& info)
{
    LogPrint("\n");
    LogPrint("\tCPU Brand String:\t");
    const std::uint32_t index = info.brand_index();
    // Indexes 0 and 22 print the processor's own brand string instead of looking up
    // cpu_brand_name.
    if (index == 0 || index == 22) {
        char brand[48];
        std::memcpy(brand, info.brand, sizeof brand);
        // A full 48-byte brand string has no terminator, so the copy forces one, and the loop
        // skips leading blanks without passing it.
        brand[47] = '\0';
        const char* text = brand;
        while (*text == ' ' && text - brand < 47)
            ++text;
        LogPrint("%s\n", text);
        return;
    }
    if (const char* name = cpu_brand_name(index, info.signature))
        LogPrint("%s\n", name);
    else
        LogPrint("Unknown genuine Quarn processor\n");
}

void print_clocks(const CpuidInfo& info)
{
    double bus = 0;
    std::uint32_t ratio = 0;
    // Only the maker's processors have the clock registers.
    if (!is_quarn(info) || !read_cpu_clocks(info.signature, &bus, &ratio))
        return;
    // Example: ratio 14 at 200 MHz gives 2800, logged as 2.80 GHz. Ratio 7 at 100 MHz gives 700,
    // logged as 700 MHz.
    const double frequency = ratio * bus;
    if (frequency >= 1000)
        LogPrint("\tCPU Frequency:\t\t%.2f GHz\n", frequency / 1000);
    else
        LogPrint("\tCPU Frequency:\t\t%.0f MHz\n", frequency);
    LogPrint("\tCore Ratio:\t\t%d\n", static_cast<int>(ratio));
    LogPrint("\tBus Speed:\t\t%.0f MHz\n", bus);
    // The cast truncates, so a 133.33 MHz bus gives 533.
    LogPrint("\tFront Side Bus:\t\t%d MHz\n", static_cast<int>(bus * 4.0));
}

}  // namespace

int cpu_information_subtest()
{
    begin_subtest("CPU Information Subtest ");
    CpuidInfo info;
    // A negative result ends the subtest with nothing logged beyond its title.
    if (read_cpuid_leaves(info) < 0)
        return end_subtest();
    LogPrint("\tVendor ID:\t\t%s\n", info.vendor);
    if (is_quarn(info)) {
        if (info.max_standard_leaf >= 1)
            print_identification(info);
        // The serial is printed only when feature bit 18 (logged as Processor Serial Number) is
        // set and leaf 3 was reachable; otherwise the serial fields are 0.
        if ((info.features1 & (1u << 18)) && info.max_standard_leaf >= 3)
            print_serial_number(info);
        print_brand(info);
    }
    print_clocks(info);
    if (g_options.xcpu)
        print_cpu_features(info);
    return end_subtest();
}

std::int32_t test_cpu_info(TestEntry*)
{
    begin_subsection("CPU Information (cpu_info) ");
    cpu_information_subtest();
    // The subsection's result is returned, and the subtest's own result is not used.
    return end_subsection();
}
