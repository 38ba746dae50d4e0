// Initialisation: the timing words, the forced words, and the defined results for memory
// figures the tables do not cover.

#include "BwEngineFixture.h"

namespace {

// Each row gives a memory frequency, a channel count and the ten timing words expected after init.
// In every row iCmdTime is 6 and iFiftyClockTime is 50 times iClockTime. In the single-channel
// rows the 64-, 128- and 512-byte transfer times are 4, 8 and 32 clock times, e.g. 400 MHz: 5, 30,
// 20, 40, 160, 250. In the 800 MHz two-channel row they are half that: 4, 8 and 32 with a clock
// time of 2.
TEST(BwEngineInit, ComputesTheTimingWords)
{
    struct Case {
        std::uint32_t f, ch;
        std::uint32_t ck, cmd, x64, x128, x512, fifty, first1, first0, block1, block0;
    } cases[] = {
        {400, 1, 5, 30, 20, 40, 160, 250, 540, 1240, 350, 750},
        {800, 2, 2, 12, 4, 8, 32, 100, 224, 480, 124, 236},
        {333, 1, 6, 36, 24, 48, 192, 300, 636, 1464, 384, 840},
    };
    for (const Case& c : cases) {
        BW_ENGINE engine;
        BwPlatformFigures figures;
        figures.memFrequency = c.f;
        figures.memChannels = c.ch;
        BwInitEngine(engine, figures);
        // Streaming the frequency makes a failing row name itself.
        EXPECT_EQ(engine.iClockTime, c.ck) << c.f;
        EXPECT_EQ(engine.iCmdTime, c.cmd) << c.f;
        EXPECT_EQ(engine.iXfer64Time, c.x64) << c.f;
        EXPECT_EQ(engine.iXfer128Time, c.x128) << c.f;
        EXPECT_EQ(engine.iXfer512Time, c.x512) << c.f;
        EXPECT_EQ(engine.iFiftyClockTime, c.fifty) << c.f;
        EXPECT_EQ(engine.iFirstFetchTime1, c.first1) << c.f;
        EXPECT_EQ(engine.iFirstFetchTime0, c.first0) << c.f;
        EXPECT_EQ(engine.iBlockFetchTime1, c.block1) << c.f;
        EXPECT_EQ(engine.iBlockFetchTime0, c.block0) << c.f;
    }
}

// The last two platform words are 99 and the video block is 720 x 480, yet the engine holds 4
// cursor bytes per pixel, 8 bytes per transfer and a 1920 x 1080 source with K words 550, 3725 and
// 544. Init sets these itself, while the reserved word 7, the frequency count and the cursor size
// are taken from the input.
TEST(BwEngineInit, ForcesCursorTransferAndVideoWords)
{
    BW_ENGINE engine;
    const std::uint32_t platform[BW_PLATFORM_BLOCK_WORDS] = {400, 1, 6, 400, 65, 60, 85, 0,
                                                             165, 0, 1, 10, 0, 1, 64, 99, 99};
    const std::uint32_t video[BW_VIDEO_BLOCK_WORDS] = {720, 480, 7, 1, 2, 3};
    BwGetOps(&engine);
    BwEngineInit(&engine, platform, video);
    EXPECT_EQ(engine.iCursorBpp, 4u);
    EXPECT_EQ(engine.iBytesPerTransfer, 8u);
    EXPECT_EQ(engine.iVideoSourceX, 1920u);
    EXPECT_EQ(engine.iVideoSourceY, 1080u);
    EXPECT_EQ(engine.iVideoReserved, 7u);
    EXPECT_EQ(engine.iVideoK1, 550u);
    EXPECT_EQ(engine.iVideoK2, 3725u);
    EXPECT_EQ(engine.iVideoK3, 544u);
    EXPECT_EQ(engine.iFrequencyCount, 6u);
    EXPECT_EQ(engine.iCursorSize, 64u);
}

// The slot order fixes the operation numbers used by the pair tests: counting from 0, slot 1 is
// BwEvaluatePair and slot 7 is BwEvaluatePairWithVideo.
TEST(BwEngineInit, TheOperationsTableHasItsEightSlotsInOrder)
{
    BW_ENGINE engine;
    ASSERT_TRUE(BwGetOps(&engine));
    ASSERT_NE(engine.pOps, nullptr);
    EXPECT_EQ(engine.pOps->BwEngineInit, &BwEngineInit);
    EXPECT_EQ(engine.pOps->BwEvaluatePair, &BwEvaluatePair);
    EXPECT_EQ(engine.pOps->BwSelectModeTables, &BwSelectModeTables);
    EXPECT_EQ(engine.pOps->BwCountModes, &BwCountModes);
    EXPECT_EQ(engine.pOps->BwEvaluatePairList, &BwEvaluatePairList);
    EXPECT_EQ(engine.pOps->BwFillPairList, &BwFillPairList);
    EXPECT_EQ(engine.pOps->BwAssignPipes, &BwAssignPipes);
    EXPECT_EQ(engine.pOps->BwEvaluatePairWithVideo, &BwEvaluatePairWithVideo);
}

// Latency comes from an exact match on frequency and channel count. One channel gives 200 at 400
// and 533 MHz and 225 at 667 and 800 MHz; two channels give 300 and 350. 333 MHz has 0 either way,
// and any unmatched pair gives 0.
TEST(BwEngineInit, IsochronousLatencyByFrequencyAndChannels)
{
    struct Case {
        std::uint32_t f, ch, latency;
    } cases[] = {
        {333, 1, 0}, {400, 1, 200}, {533, 1, 200}, {667, 1, 225}, {800, 1, 225},
        {333, 2, 0}, {400, 2, 300}, {533, 2, 300}, {667, 2, 350}, {800, 2, 350},
        {1066, 1, 0}, // not in the table
        {800, 3, 0},  // no row for 3 channels
        {0, 1, 0},    // never matches past the table's end
    };
    for (const Case& c : cases) {
        BW_ENGINE engine;
        BwPlatformFigures figures;
        figures.memFrequency = c.f;
        figures.memChannels = c.ch;
        BwInitEngine(engine, figures);
        EXPECT_EQ(BwIsochLatency(engine), c.latency) << c.f << " x" << c.ch;
    }
    // The search stays inside the table whatever count the platform gives.
    BW_ENGINE engine;
    BwPlatformFigures figures;
    figures.memFrequency = 0;
    // A count of 1000 must not carry the search past the table's last entry.
    figures.frequencyCount = 1000;
    BwInitEngine(engine, figures);
    EXPECT_EQ(BwIsochLatency(engine), 0u);
    figures.memFrequency = 800;
    // A count of 3 ends the search before the 800 MHz entry, so the latency stays 0 even though
    // 800 is listed.
    figures.frequencyCount = 3;
    BwInitEngine(engine, figures);
    EXPECT_EQ(BwIsochLatency(engine), 0u);
}

// An unlisted frequency is timed with the latency of the nearest listed frequency below it, and
// one below the lowest (266 or 100) takes 333's. The expected word is rebuilt as 100 clock times
// plus latency times clock time over 1000.
TEST(BwEngineInit, AFrequencyOutsideTheTableTakesTheLatencyOfTheNextLowerOne)
{
    struct Case {
        std::uint32_t f, sameAs;
    } cases[] = {{1066, 800}, {450, 400}, {700, 667}, {266, 333}, {100, 333}};
    for (const Case& c : cases) {
        BW_ENGINE outside;
        BW_ENGINE inside;
        BwPlatformFigures figures;
        figures.memFrequency = c.f;
        BwInitEngine(outside, figures);
        figures.memFrequency = c.sameAs;
        BwInitEngine(inside, figures);
        // Only the latency is borrowed from the listed frequency; the clock time stays that of the
        // unlisted one.
        const std::uint32_t ck = outside.iClockTime;
        std::uint32_t latency = 0;
        for (int i = 0; i < BW_FREQUENCY_COUNT; ++i)
            if (inside.iFrequency[i] == c.sameAs)
                latency = inside.iLatency[i];
        EXPECT_EQ(outside.iFirstFetchTime1, 100 * ck + latency * ck / 1000) << c.f;
    }
}

// Each case with no bandwidth must return verdict 2 rather than fault. For 0x10000000 channels,
// the product 0x100000000 does not fit in 32 bits and leaves 0. Three channels are not refused:
// available bandwidth is 8 x 800 x 3 x 65 / 100 = 15600, so the 1024 x 768 mode fits with 6.
TEST(BwEngineInit, ZeroFrequencyOrChannelsJudgeWithoutDividingByZero)
{
    const BW_MODE mode = BwMakeMode(1024, 768, 1344, 806, 60, 65);
    const BW_MODE planes[2] = {mode, BW_MODE{}};
    struct Case {
        std::uint32_t f, ch;
        std::int32_t verdict;
    } cases[] = {
        {0, 1, 2},          // no clock: no bandwidth
        {800, 0, 2},        // no channels: no bandwidth
        {800, 0x10000000, 2}, // 16 x channels wraps to 0
        {800, 3, 6},        // three channels judge with the single-channel efficiency
    };
    for (const Case& c : cases) {
        BW_ENGINE engine;
        BwPlatformFigures figures;
        figures.memFrequency = c.f;
        figures.memChannels = c.ch;
        BwInitEngine(engine, figures);
        EXPECT_EQ(BwEvaluatePair(&engine, planes), c.verdict) << c.f << " x" << c.ch;
    }
    BW_ENGINE engine;
    BwPlatformFigures figures;
    figures.memChannels = 3;
    BwInitEngine(engine, figures);
    EXPECT_EQ(BwAvailableBandwidth(engine), 8u * 800u * 3u * 65u / 100u);
}

} // namespace
