// memory_stuck_bit: the patterns AAAAAAAA, 55555555, FFFFFFFF and 0 written to every 32-bit
// word of the range and read back, over one chunk or, with memory_test_percent below 100,
// over memory_test_distrib chunks spread evenly across the range.

#include "diagnostics/checks/MemoryTests.h"

#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/framework/UserBreak.h"
#include "diagnostics/checks/MemoryTestRange.h"
#include "diagnostics/checks/TestScreen.h"
#include "host/dos/Memory.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr const char* TITLE = "Graphics Memory Stuck Bit (memory_stuck_bit) ";
constexpr const char* SUBTEST_TITLE = "Graphics Memory Stuck Bit Subtest ";
// This interval is used both for the walk's break polling and for every reported point.
constexpr int POLL_INTERVAL = 1000;

struct Pattern {
    std::uint32_t value;
    const char* description;
};

constexpr Pattern patterns[] = {
    {0xAAAAAAAA, "Memory alternating ones"},
    {0x55555555, "Memory alternating zeroes"},
    {0xFFFFFFFF, "Memory all ones"},
    {0x00000000, "Memory all zeroes"},
};
constexpr std::size_t PATTERN_COUNT = std::size(patterns);
// The values are listed in the same order as `patterns`, so the count of good patterns returned by
// write_read_back32 indexes the pattern that failed.
constexpr std::uint32_t pattern_values[PATTERN_COUNT] = {
    patterns[0].value, patterns[1].value, patterns[2].value, patterns[3].value};

// Where a chunk's walk ended.
struct WalkEnd {
    bool stopped = false;        // a mismatch or a break stopped it
    std::uint32_t address = 0;   // the word last tested
    // This default is returned, not stopped, only when no word was tested; report_walk is never
    // called with it.
    const Pattern* pattern = &patterns[0];
    std::uint32_t actual = 0;
};

// Offsets are shown relative to range.base: the chunk start at the top left, the end after 23
// newlines and 69 columns of padding.
void show_chunk_screen(const MemoryTestRange& range, std::uint32_t start, std::uint32_t end)
{
    enter_test_screen();
    ScrPrint("%08x>>", start - range.base);
    ScrPrint("\n\n\n\n\n\n\n\n\n\n\n%-22.22sPerforming memory stuck bit test...\n", "");
    ScrPrint("\n\n\n\n\n\n\n\n\n\n\n\n%-69.69s<<%08X", "", end - range.base);
    flush_screen();
}

// Steps through the chunk one 32-bit word at a time and stops before a word that would pass
// range.limit(). It returns at the first mismatch with that pattern, at a user break with the last
// pattern, or after the last word.
[[gnu::noinline]] WalkEnd walk_chunk(const MemoryTestRange& range, std::uint32_t start, std::uint32_t end, ProgressBar& bar)
{
    const std::uint32_t length = end - start;
    const std::uint32_t limit = range.limit();
    std::uint32_t next_step = 0;   // the cells stay as they are below this much progress
    std::uint32_t actual = 0;
    std::uint32_t a = start;
    for (; a < end && a + 4 <= limit; a += 4) {
        // Each pattern written and read back in turn, up to the first that reads back wrong.
        const std::size_t good = dos::write_read_back32(a, pattern_values, actual);
        if (good < PATTERN_COUNT) [[unlikely]]
            return WalkEnd{true, a, &patterns[good], actual};
        // The cells are recomputed only when `done` reaches next_step, which next_progress_step
        // sets to the next point where the cell count rises.
        if (const std::uint32_t done = a - start; done >= next_step) [[unlikely]] {
            const std::uint32_t cells = progress_cells(done, length);
            // The bar counts attribute-byte offsets, two per cell; for example, 10 cells means 20,
            // which advances a counter of 18 by one cell.
            if (cells * 2 > bar.Counter())
                bar.Advance(cells, progress_colour(a));
            next_step = next_progress_step(done, length);
        }
        if (poll_user_break(POLL_INTERVAL)) [[unlikely]]
            return WalkEnd{true, a, &patterns[PATTERN_COUNT - 1], actual};
    }
    // No word was tested: either the chunk is empty or its start is already at the limit.
    if (a == start)
        return WalkEnd{};
    // `a` has already moved past the last tested word, so it is stepped back 4.
    return WalkEnd{false, a - 4, &patterns[PATTERN_COUNT - 1], actual};
}

void report_walk(const WalkEnd& walk, std::uint32_t start)
{
    char additional[80] = "";
    const bool pass = walk.actual == walk.pattern->value;
    if (!pass)
        std::snprintf(additional, sizeof additional, "Address = 0x%lx",
                      static_cast<unsigned long>(walk.address - start));
    TestPoint point{pass ? 1 : 0, walk.pattern->value, walk.actual, 4, walk.pattern->description,
                    pass ? nullptr : additional, POLL_INTERVAL};
    report_test_point(point);
}

} // namespace

int stuck_bit_subtest()
{
    begin_subtest(SUBTEST_TITLE);
    const std::uint16_t mode = save_display_mode();
    MemoryTestRange range;
    // At 100 percent the whole range is one chunk; otherwise memory_test_distrib chunks are spread
    // across it.
    const std::uint32_t chunks = g_options.memory_test_percent == 100 ? 1 : g_options.memory_test_distrib;
    if (compute_memory_test_range(range)) {
        if (chunks == 0) {
            report_memory_range_refused("memory_test_distrib is 0");
        } else {
            const std::uint32_t stride = range.length / chunks;
            // Computed in 64 bits so that length × percent cannot overflow. For example, length
            // 0x1000000, 25 percent and 4 chunks give a stride of 0x400000 and a chunk of
            // 0x100000, the first quarter of each stride.
            const std::uint32_t chunk_length = static_cast<std::uint32_t>(
                std::uint64_t{range.length} * g_options.memory_test_percent / 100 / chunks);
            // The counter is never reset between chunks, so a chunk colours only the cells past
            // those that an earlier chunk reached.
            ProgressBar bar;   // one counter for the whole subtest
            WalkEnd last;
            bool walked = false;
            // A break seen before a chunk skips all the chunks that remain.
            for (std::uint32_t i = 0; i < chunks && !poll_user_break(1); ++i) {
                std::uint32_t start = range.begin + i * stride;
                std::uint32_t end = start + chunk_length;
                // These clamps keep each chunk inside [range.begin, range.end] when the start or
                // end computed above falls outside it.
                if (start < range.begin)
                    start = range.begin;
                if (end > range.end)
                    end = range.end;
                show_chunk_screen(range, start, end);
                last = walk_chunk(range, start, end, bar);
                walked = true;
                // Only a stopped walk reports a point; a chunk finished without a mismatch adds
                // none.
                if (last.stopped)
                    report_walk(last, start);
                LogPrint("Performed graphics memory stuck bit test on range %08x-%08x\n", start - range.base,
                         end - range.base);
            }
            // The bar is filled only when the last chunk ran to its end.
            if (walked && !last.stopped)
                bar.Complete(progress_colour(last.address));
        }
    }
    // The saved mode is set again even when the range could not be computed.
    restore_display_mode(mode);
    return end_subtest();
}

std::int32_t test_memory_stuck_bit(TestEntry*)
{
    begin_subsection(TITLE);
    stuck_bit_subtest();
    return end_subsection();
}
