/*
 * Writes the processor's feature flags twice from the leaf 1 words held in CpuidInfo. The log gets
 * one "Yes"/"No" line per entry of log_features, and the screen gets four lines of eight short
 * labels from screen_lines, each followed by the first letter of the answer. Both tables name a
 * bit by its register word and position, and yes_no looks it up, so only the bits listed in the
 * tables are shown.
 */
#include "diagnostics/framework/Output.h"
#include "diagnostics/checks/CpuInfo.h"

#include <cstdio>

namespace {

enum FeatureWord { EDX, ECX };

struct Feature {
    FeatureWord word;
    unsigned bit;
    const char* text;   // the log line's text
};

const Feature log_features[] = {
    {EDX, 0, "Floating Point Unit On-Chip"},
    {EDX, 1, "Virtual 8086 Mode Enhance"},
    {EDX, 2, "Debugging Extensions"},
    {EDX, 3, "Page Size Extension"},
    {EDX, 4, "Time Stamp Counter"},
    {EDX, 5, "RDMSR and WRMSR Instructs"},
    {EDX, 6, "Physical Address Extension"},
    {EDX, 7, "Machine Check Exception"},
    {EDX, 8, "CMPXCHG8B Instruction"},
    {EDX, 9, "APIC On-Chip"},
    {EDX, 11, "SYSENTER & SYSEXIT Instructs"},
    {EDX, 12, "Memory Type Range Registers"},
    {EDX, 13, "PTE Global Bit"},
    {EDX, 14, "Machine Check Arhitecture"},
    {EDX, 15, "Conditional Move Instructs"},
    {EDX, 16, "Page Attribute Table"},
    {EDX, 17, "32-Bit Page Size Extension"},
    {EDX, 18, "Processor Serial Number"},
    {EDX, 19, "CLFLUSH Instruction"},
    {EDX, 21, "Debug Store"},
    {EDX, 22, "Thermal Mon & SW Cntrl Clk"},
    {EDX, 23, "Multimedia Instruction Set"},
    {EDX, 24, "FXSAVE & FXRSTROR Instructs"},
    {EDX, 25, "SSE Extensions"},
    {EDX, 26, "SSE2 Extensions"},
    {EDX, 27, "Self Snoop"},
    {EDX, 28, "Multi-Threading Technology"},
    {EDX, 29, "Thermal Monitor"},
    {EDX, 31, "Signal Break on FERR"},
    {ECX, 7, "Enhanced Clock-Speed Control"},
    {ECX, 8, "Thermal Monitor 2"},
    {ECX, 10, "Context ID"},
};

struct ScreenGroup {
    FeatureWord word;
    unsigned bit;
    const char* label;
};

// Each line needs exactly eight groups, because the screen loop in print_cpu_features runs k from
// 0 to 7.
const ScreenGroup screen_lines[4][8] = {
    {{EDX, 0, "FPU"}, {EDX, 1, "VME"}, {EDX, 2, "DE"}, {EDX, 3, "PSE"},
     {EDX, 4, "TSC"}, {EDX, 5, "MSR"}, {EDX, 6, "PAE"}, {EDX, 7, "MCE"}},
    {{EDX, 8, "CX8"}, {EDX, 9, "APIC"}, {EDX, 11, "SEP"}, {EDX, 12, "MTRR"},
     {EDX, 13, "PGE"}, {EDX, 14, "MCA"}, {EDX, 15, "CMOV"}, {EDX, 16, "PAT"}},
    {{EDX, 17, "PSE36"}, {EDX, 18, "PSN"}, {EDX, 19, "CLFSH"}, {EDX, 21, "DS"},
     {EDX, 22, "ACPI"}, {EDX, 23, "MMI"}, {EDX, 24, "FXSR"}, {EDX, 25, "SSE"}},
    {{EDX, 26, "SSE2"}, {EDX, 27, "SS"}, {EDX, 28, "MT"}, {EDX, 29, "TM"},
     {EDX, 31, "SBFR"}, {ECX, 7, "ECS"}, {ECX, 8, "TM2"}, {ECX, 10, "CID"}},
};

const char* yes_no(const CpuidInfo& info, FeatureWord word, unsigned bit)
{
    // EDX selects features1 and ECX selects features2, the two leaf 1 registers they were read
    // from.
    const std::uint32_t value = word == EDX ? info.features1 : info.features2;
    return (value >> bit) & 1 ? "Yes" : "No";
}

}  // namespace

void print_cpu_features(const CpuidInfo& info)
{
    LogPrint("\n\tCPU Feature Flags:\n");
    LogPrint("\t------------------\n");
    for (const Feature& f : log_features) {
        char label[64];
        // The label is built with its colon first, so that %-37s pads it as one piece and every
        // answer starts 37 characters after the tab.
        std::snprintf(label, sizeof label, "  %s:", f.text);
        LogPrint("\t%-37s%s\n", label, yes_no(info, f.word, f.bit));
    }

    ScrPrint("\nCPU Feature Flags:\n");
    for (const auto& line : screen_lines) {
        char text[128];
        int used = 0;
        for (int k = 0; k < 8; ++k) {
            // The letter of group k stands in column 7 + 10k.
            used += std::snprintf(text + used, sizeof text - used, k == 0 ? "%5s: %.1s" : "%7s: %.1s", line[k].label,
                                  yes_no(info, line[k].word, line[k].bit));
        }
        ScrPrint("%s\n", text);
    }
}
