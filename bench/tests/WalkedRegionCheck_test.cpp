// The graphics-memory benchmark's check of a stuck-bit walk: on regions walked whole, in
// part or not at all, and on the simulated PC with the walk cut short.

#include "bench/SimulatedAperture.h"
#include "bench/WalkedRegionCheck.h"

#include "diagnostics/framework/OptionRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using bench_check::CheckWalkedRegion;
using bench_check::StuckBitLastPattern;

// 16 words of `fill`, with `words` words from `from` set to `value`.
std::vector<std::uint8_t> Region(std::uint8_t fill, std::size_t from, std::size_t words, std::uint32_t value)
{
    std::vector<std::uint8_t> region(64, fill);
    for (std::size_t i = from; i < from + words; ++i)
        std::memcpy(&region[4 * i], &value, 4);
    return region;
}

TEST(WalkedRegionCheck, OnlyARegionWalkedWholeToTheLastPatternPasses)
{
    constexpr std::uint8_t unwalked = bench_check::UnwalkedByte;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> region;
        const char* error;
    };
    const Case cases[] = {
        {"walked whole", Region(unwalked, 0, 16, StuckBitLastPattern), ""},
        {"not walked", Region(unwalked, 0, 0, 0),
         "16 of the 16 words walked do not hold the last pattern 00000000, the first at offset 0x0 (C3C3C3C3)"},
        {"walked in part", Region(unwalked, 0, 8, StuckBitLastPattern),
         "8 of the 16 words walked do not hold the last pattern 00000000, the first at offset 0x20 (C3C3C3C3)"},
        {"the last word left before the last pattern", Region(0, 15, 1, 0xFFFFFFFF),
         "1 of the 16 words walked do not hold the last pattern 00000000, the first at offset 0x3c (FFFFFFFF)"},
        {"no whole number of words", std::vector<std::uint8_t>(6, 0),
         "the region of 6 bytes is no whole number of words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckWalkedRegion(c.region, StuckBitLastPattern), c.error);
    }
}

// The stuck-bit subtest itself passes when its range is cut to 4 KiB; only the check of the
// region it was to walk shows that it did not.
TEST(WalkedRegionCheck, AStuckBitWalkCutShortOnTheSimulatedPcFailsTheCheck)
{
    constexpr std::uint32_t claimed = 0x10000;
    bench_sim::SimulatedAperture aperture;
    ASSERT_TRUE(aperture.Ready());
    struct Case {
        std::uint32_t walked;
        const char* error;
    };
    const Case cases[] = {
        {0x1000, "15360 of the 16384 words walked do not hold the last pattern 00000000, the first at offset "
                 "0x1000 (C3C3C3C3)"},
        {claimed, ""},
    };
    g_options.memory_test_start = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walked);
        g_options.memory_test_end = c.walked;
        aperture.MarkUnwalked(claimed);
        EXPECT_TRUE(aperture.StuckBitTest());
        EXPECT_EQ(aperture.CheckWalked(claimed), c.error);
    }
}

} // namespace
