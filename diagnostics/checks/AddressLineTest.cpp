// memory_address: a byte 0xFF walked through the offsets 0, 1, 2, 4, 8 ... of the range while
// every other offset holds 0x00; a shorted or open address line shows as a byte that reads
// the mark where 0x00 was written, or the other way round.

#include "diagnostics/checks/MemoryTests.h"

#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/checks/MemoryTestRange.h"
#include "diagnostics/checks/TestScreen.h"
#include "host/dos/Memory.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* TITLE = "Graphics Memory Address Line (memory_address) ";
constexpr const char* SUBTEST_TITLE = "Graphics Memory Address Line Subtest ";
constexpr int POLL_INTERVAL = 1000;
constexpr std::uint8_t MARK = 0xFF;
constexpr std::uint8_t CLEAR = 0x00;

// 0, then 1, 2, 4 ... while below `length`.
std::vector<std::uint32_t> address_offsets(std::uint32_t length)
{
    std::vector<std::uint32_t> offsets;
    if (length == 0)
        return offsets;
    offsets.push_back(0);
    for (std::uint64_t p = 1; p < length; p <<= 1)
        offsets.push_back(static_cast<std::uint32_t>(p));
    return offsets;
}

// Reads every offset with the mark at `marked`; false when a report said stop.
bool check_offsets(std::uint32_t begin, const std::vector<std::uint32_t>& offsets, std::uint32_t marked)
{
    for (const std::uint32_t q : offsets) {
        const std::uint8_t correct = q == marked ? MARK : CLEAR;
        const std::uint8_t actual = dos::peek8(begin + q);
        const bool pass = actual == correct;
        char additional[80] = "";
        if (!pass)
            std::snprintf(additional, sizeof additional, "Address = 0x%lx", static_cast<unsigned long>(q));
        TestPoint point{pass ? 1 : 0, correct, actual, 1, "Memory address line walk", pass ? nullptr : additional,
                        POLL_INTERVAL};
        if (!report_test_point(point))
            return false;
    }
    return true;
}

} // namespace

int address_line_subtest()
{
    begin_subtest(SUBTEST_TITLE);
    const std::uint16_t mode = save_display_mode();
    MemoryTestRange range;
    if (compute_memory_test_range(range)) {
        enter_test_screen();
        ScrPrint("%08x>>", range.begin - range.base);
        ScrPrint("\n\n\n\n\n\n\n\n\n\n\n%-19.19sPerforming memory address line test...\n", "");
        ScrPrint("\n\n\n\n\n\n\n\n\n\n\n\n%-69.69s<<%08X", "", range.end - range.base);
        flush_screen();
        const std::vector<std::uint32_t> offsets = address_offsets(range.length);
        for (const std::uint32_t p : offsets)
            dos::poke8(range.begin + p, CLEAR);
        for (const std::uint32_t p : offsets) {
            dos::poke8(range.begin + p, MARK);
            const bool go_on = check_offsets(range.begin, offsets, p);
            dos::poke8(range.begin + p, CLEAR);
            if (!go_on)
                break;
        }
        LogPrint("Performed graphics memory address line test on range %08x-%08x\n", range.begin - range.base,
                 range.end - range.base);
    }
    restore_display_mode(mode);
    return end_subtest();
}

std::int32_t test_memory_address(TestEntry*)
{
    begin_subsection(TITLE);
    address_line_subtest();
    return end_subsection();
}
