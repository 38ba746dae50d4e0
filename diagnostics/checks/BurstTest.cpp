// memory_burst (no row of the shipped table): blocks of 1, 2, 4 ... 64 bytes written with
// the pattern 5A and its complement A5 and read back over the range, one subtest per block
// size that burst_mask selects; a size that fails or is broken off ends the handler.

#include "diagnostics/checks/MemoryTests.h"

#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/framework/UserBreak.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/MemoryTestRange.h"
#include "diagnostics/checks/TestScreen.h"
#include "host/dos/Memory.h"

#include <cstdio>

namespace {

constexpr const char* TITLE = "Graphics Memory Burst (memory_burst) ";
constexpr const char* subtest_titles[] = {
    "Graphics Memory 1 Byte Burst Subtest ",  "Graphics Memory 2 Byte Burst Subtest ",
    "Graphics Memory 4 Byte Burst Subtest ",  "Graphics Memory 8 Byte Burst Subtest ",
    "Graphics Memory 16 Byte Burst Subtest ", "Graphics Memory 32 Byte Burst Subtest ",
    "Graphics Memory 64 Byte Burst Subtest ",
};
// Size index i tests blocks of 1 << i bytes, from 1 to 64.
constexpr int BLOCK_SIZES = 7;
constexpr int POLL_INTERVAL = 1000;
// The tested span ends at most this far past the range's start.
constexpr std::uint32_t BURST_SPAN = 0xBFFFFF;

// The pattern and its complement at one access width (1, 2 or 4 bytes).
struct BurstPatterns {
    std::uint8_t width;
    std::uint32_t value[2];
    const char* description[2];
};

constexpr BurstPatterns patterns_by_width[] = {
    {1, {0x5A, 0xA5}, {"Memory burst 5A pattern", "Memory burst A5 pattern"}},
    {2, {0x5A5A, 0xA5A5}, {"Memory burst 5A5A pattern", "Memory burst A5A5 pattern"}},
    {4, {0x5A5A5A5A, 0xA5A5A5A5}, {"Memory burst 5A5A5A5A pattern", "Memory burst A5A5A5A5 pattern"}},
};

// Blocks of 1 and 2 bytes use the matching width; all larger blocks use the 4-byte patterns.
const BurstPatterns& patterns_for(std::uint32_t block)
{
    return block == 1 ? patterns_by_width[0] : block == 2 ? patterns_by_width[1] : patterns_by_width[2];
}

void write_value(std::uint32_t address, std::uint8_t width, std::uint32_t value)
{
    if (width == 1)
        dos::poke8(address, static_cast<std::uint8_t>(value));
    else if (width == 2)
        dos::poke16(address, static_cast<std::uint16_t>(value));
    else
        dos::poke32(address, value);
}

std::uint32_t read_value(std::uint32_t address, std::uint8_t width)
{
    return width == 1 ? dos::peek8(address) : width == 2 ? dos::peek16(address) : dos::peek32(address);
}

// The first mismatch in one block.
struct Mismatch {
    // pattern is index 0 (the 5A form) or 1 (the A5 form) into BurstPatterns.
    bool found = false;
    int pattern = 0;
    std::uint32_t address = 0;
    std::uint32_t actual = 0;
};

// Writes and reads one block with both patterns; `compared` is the address after the last
// comparison for blocks of words, the block address otherwise.
Mismatch check_block(std::uint32_t a, std::uint32_t block, const BurstPatterns& p, std::uint32_t& compared)
{
    Mismatch m;
    compared = a;
    for (int k = 0; k < 2; ++k) {
        // Blocks of up to 4 bytes are one access of the pattern's width, written and read back at
        // once. Larger blocks are written whole in dwords before any is read. A 16-byte block at
        // 0x1000 fills 0x1000-0x100F with 5A5A5A5A and checks it, then repeats with A5A5A5A5,
        // leaving compared at 0x1010.
        if (block <= 4) {
            write_value(a, p.width, p.value[k]);
            const std::uint32_t actual = read_value(a, p.width);
            if (actual != p.value[k])
                return Mismatch{true, k, a, actual};
            continue;
        }
        for (std::uint32_t w = a; w < a + block; w += 4)
            dos::poke32(w, p.value[k]);
        for (std::uint32_t w = a; w < a + block; w += 4) {
            const std::uint32_t actual = dos::peek32(w);
            if (actual != p.value[k])
                return Mismatch{true, k, w, actual};
        }
        compared = a + block;
    }
    return m;
}

void show_size_screen(const MemoryTestRange& range, std::uint32_t last, int size_index)
{
    set_cursor_position(0, 0, 0);
    // Top-left shows the first address and bottom-right the last, both as offsets from range.base.
    ScrPrint("%08x>>", range.begin - range.base);
    flush_screen();
    set_cursor_position(11, 23, 0);
    ScrPrint("Performing memory burst test...");
    flush_screen();
    set_cursor_position(12, 30, 0);
    ScrPrint("%d byte block size", 1 << size_index);
    flush_screen();
    set_cursor_position(24, 69, 0);
    ScrPrint("<<%08X", last - range.base);
    flush_screen();
}

} // namespace

int burst_subtest(std::uint32_t first, std::uint32_t last, int size_index)
{
    const std::uint32_t block = 1u << size_index;
    const BurstPatterns& p = patterns_for(block);
    begin_subtest(subtest_titles[size_index]);
    ProgressBar bar;
    bool stopped = false;
    std::uint32_t a = first;
    // Stops at the first block that would end past `last` or wrap past 2^32. With first 0, last
    // 0x1E and block 16, only the block at 0 is tested.
    for (; a + block - 1 <= last && a + block - 1 >= a; a += block) {
        std::uint32_t compared = a;
        const Mismatch m = check_block(a, block, p, compared);
        if (m.found) {
            char additional[80];
            std::snprintf(additional, sizeof additional, "Address = 0x%lx",
                          static_cast<unsigned long>(m.address - first));
            TestPoint point{0, p.value[m.pattern], m.actual, p.width, p.description[m.pattern], additional,
                            POLL_INTERVAL};
            report_test_point(point);
            stopped = true;
            break;
        }
        // Progress is the share of first..last covered so far. It is taken from compared, which
        // for blocks of up to 4 bytes is the block's start address.
        const std::uint32_t cells = progress_cells(compared - first, last - first);
        if (cells * 2 > bar.Counter())
            bar.Advance(cells, progress_colour(a));
        if (poll_user_break(POLL_INTERVAL)) {
            stopped = true;
            break;
        }
    }
    // The bar is completed only when the whole range ran; a failure or break leaves it where it
    // stopped.
    if (!stopped)
        bar.Complete(progress_colour(a));
    return end_subtest();
}

std::int32_t test_memory_burst(TestEntry*)
{
    begin_subsection(TITLE);
    const std::uint16_t mode = save_display_mode();
    MemoryTestRange range;
    // A non-null reason means the range was refused.
    if (const char* reason = select_memory_test_range(range)) {
        // Nothing to test: the refusal is reported in the subtest of the first selected size.
        int size_index = 0;
        // Picks the first size whose burst_mask bit is set, falling back to the 64-byte subtest
        // when none of the first six is set. So burst_mask 0x04 reports in the 4-byte subtest and
        // 0 in the 64-byte one.
        while (size_index < BLOCK_SIZES - 1 && !(g_options.burst_mask & (1u << size_index)))
            ++size_index;
        begin_subtest(subtest_titles[size_index]);
        report_memory_range_refused(reason);
        end_subtest();
        restore_display_mode(mode);
        return end_subsection();
    }
    // The product is formed in 64 bits so that length x percent cannot overflow; length 0x800000
    // at 50 percent logs 400000.
    LogPrint("BlockSize - %x\n", static_cast<std::uint32_t>(std::uint64_t{range.length} *
                                                          g_options.memory_test_percent / 100));
    // Ranges at least BURST_SPAN long are tested up to begin + BURST_SPAN; shorter ones up to end
    // - 1.
    const std::uint32_t last =
        range.end - range.begin >= BURST_SPAN ? range.begin + BURST_SPAN : range.end - 1;
    enter_test_screen();
    bool stop = false;
    // Sizes run smallest first. A nonzero result from a size's subtest ends the loop, though that
    // size's log line is still written.
    for (int i = 0; i < BLOCK_SIZES && !stop; ++i) {
        if (!(g_options.burst_mask & (1u << i)))
            continue;
        // Every size after the first starts on a blanked screen.
        if (i > 0)
            blank_text_screen();
        show_size_screen(range, last, i);
        stop = burst_subtest(range.begin, last, i) != 0;
        LogPrint("Performed graphics memory %d byte block burst test on range %08x-%08x\n", 1 << i,
                 range.begin - range.base, last - range.base);
    }
    dos::fill_linear(range.begin, 0, range.length + 1);
    // The display mode saved on entry is restored on both paths.
    restore_display_mode(mode);
    return end_subsection();
}
