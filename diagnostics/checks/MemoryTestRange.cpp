/*
 * Maps the option offsets onto aperture addresses for the graphics-memory tests. When they do not
 * fit, it logs the refusal and reports a failed point.
 */
#include "diagnostics/checks/MemoryTestRange.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::uint32_t PAGE = 4096;

} // namespace

const char* select_memory_test_range(MemoryTestRange& range)
{
    // The swap writes back to g_options, so the refusal report and every later test see the
    // ordered pair.
    if (g_options.memory_test_end < g_options.memory_test_start)
        std::swap(g_options.memory_test_start, g_options.memory_test_end);
    CMMgr& manager = g_cmmgr();
    range.base = manager.ApertureBase();
    range.mapped = manager.gttEntries * PAGE;
    const std::uint32_t start = g_options.memory_test_start;
    const std::uint32_t end = g_options.memory_test_end;
    if (range.base == 0 || start >= range.mapped)
        return "the start lies outside the mapped graphics memory";
    range.begin = range.base + start;
    // For example, with base 0xD0000000, 2048 entries (0x800000 bytes), start 0x1000 and end
    // 0x900000, end is clipped to 0xD07FFFFF and length becomes 0x7FEFFF.
    range.end = end < range.mapped ? range.base + end : range.base + range.mapped - 1;
    if (range.end <= range.begin)
        return "the range is empty";
    range.length = range.end - range.begin;
    return nullptr;
}

int compute_memory_test_range(MemoryTestRange& range)
{
    if (const char* reason = select_memory_test_range(range)) {
        report_memory_range_refused(reason);
        return 0;
    }
    return 1;
}

void report_memory_range_refused(const char* reason)
{
    // This is recomputed from the manager, so the report works without a filled range.
    const std::uint32_t mapped = g_cmmgr().gttEntries * PAGE;
    LogPrint("Memory test range %08x-%08x refused: %s (%08x bytes mapped)\n", g_options.memory_test_start,
             g_options.memory_test_end, reason, mapped);
    // The text lives only in this frame, so the point is reported before the function returns.
    char additional[80];
    std::snprintf(additional, sizeof additional, "Start = 0x%lx, End = 0x%lx",
                  static_cast<unsigned long>(g_options.memory_test_start),
                  static_cast<unsigned long>(g_options.memory_test_end));
    TestPoint point{0, mapped, g_options.memory_test_start, 4, "Invalid memory test range", additional, 1000};
    report_test_point(point);
}
