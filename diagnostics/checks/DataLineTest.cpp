// memory_data_line: a one and a zero walked through all 32 data lines at the word that ends
// one byte before the end of mapped graphics memory (deliberately not 4-byte aligned).

#include "diagnostics/checks/MemoryTests.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/checks/MemoryTestRange.h"
#include "diagnostics/checks/TestScreen.h"
#include "host/dos/Memory.h"

#include <cstdio>

namespace {

constexpr const char* TITLE = "Graphics Memory Data Line (memory_data_line) ";
constexpr const char* SUBTEST_TITLE = "Graphics Memory Data Line Subtest ";
constexpr int POLL_INTERVAL = 1000;
// The word starts 5 bytes before the end of mapped memory, so it covers bytes mapped - 5 to mapped
// - 2. With one table entry (4096 bytes), those are offsets 4091-4094.
constexpr std::uint32_t WORD_FROM_END = 5;

// Writes `pattern` to the word, reads it back and reports the comparison.
int check_pattern(std::uint32_t word, std::uint32_t pattern, const char* description)
{
    dos::poke32(word, pattern);
    const std::uint32_t actual = dos::peek32(word);
    const bool pass = actual == pattern;
    char additional[80] = "";
    if (!pass)
        std::snprintf(additional, sizeof additional, "Pattern = 0x%lx", static_cast<unsigned long>(pattern));
    TestPoint point{pass ? 1 : 0, pattern, actual, 4, description, pass ? nullptr : additional, POLL_INTERVAL};
    return report_test_point(point);
}

} // namespace

int data_line_subtest()
{
    begin_subtest(SUBTEST_TITLE);
    const std::uint16_t mode = save_display_mode();
    CMMgr& manager = g_cmmgr();
    const std::uint32_t base = manager.ApertureBase();
    const std::uint32_t mapped = manager.gttEntries * 4096;
    // Each table entry maps 4096 bytes, and fewer than 8 mapped bytes are refused.
    if (base == 0 || mapped < 8) {
        report_memory_range_refused("no graphics memory is mapped");
    } else {
        const std::uint32_t word = base + mapped - WORD_FROM_END;
        enter_test_screen();
        ScrPrint("\n\n\n\n\n\n\n\n\n\n\n%-22.22sPerforming memory data line test...\n", "");
        flush_screen();
        // bit runs 1, 2, … 0x80000000, and the shift to 0 ends the loop after 32 passes. Each bit
        // is tried as a lone one, then as a lone zero, and the first failed report stops the walk.
        for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
            if (!check_pattern(word, bit, "Memory walking ones"))
                break;
            if (!check_pattern(word, ~bit, "Memory walking zeroes"))
                break;
        }
        // The word is left at 0 whether the walk finished or stopped.
        dos::poke32(word, 0);
        LogPrint("Performed graphics memory data line test on address %08x\n", word - base);
    }
    // The saved mode is restored on both paths, including the refused one.
    restore_display_mode(mode);
    return end_subtest();
}

std::int32_t test_memory_data_line(TestEntry*)
{
    begin_subsection(TITLE);
    data_line_subtest();
    return end_subsection();
}
