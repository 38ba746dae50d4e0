// Judging single pairs: the worked cases with their intermediate figures, the edge cases
// of each step, and the defined results for inputs the formulas cannot take.

#include "BwEngineFixture.h"
#include "testsupport/CaseName.h"

namespace {

// Plane bandwidth is ((RR x VActive x line bytes) >> 20) + 1, where a line is HActive x 4 bytes
// raised to a multiple of 64. So 640 x 480 at 60 Hz gives 71, 1024 x 768 gives 181 at 60 Hz and
// 301 at 100 Hz, and 1600 x 1200 at 120 Hz gives 879.
const BW_MODE k640x480x60 = BwMakeMode(640, 480, 800, 525, 60, 26);
const BW_MODE k1024x768x60 = BwMakeMode(1024, 768, 1344, 806, 60, 65);
const BW_MODE k1024x768x100 = BwMakeMode(1024, 768, 1376, 816, 100, 113);
const BW_MODE k1600x1200x120 = BwMakeMode(1600, 1200, 2224, 1289, 120, 344);
// A zero-filled mode counts as an absent plane and adds no bandwidth, yet its port class and dot
// clock are still tested.
const BW_MODE kAbsent = {};

// One worked pair: the memory frequency, the two planes, and the expected results of
// BwEvaluatePair and BwEvaluatePairWithVideo.
struct PairCase {
    const char* what;
    std::uint32_t memFrequency;
    BW_MODE plane0;
    BW_MODE plane1;
    std::int32_t verdict;      // operation 1
    std::int32_t videoVerdict; // operation 7
};

class BwEvaluatePairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(BwEvaluatePairTest, GivesTheVerdictOfEachStep)
{
    const PairCase& c = GetParam();
    BW_ENGINE engine;
    BwPlatformFigures figures;
    figures.memFrequency = c.memFrequency;
    BwInitEngine(engine, figures);
    const BW_MODE planes[2] = {c.plane0, c.plane1};
    EXPECT_EQ(BwEvaluatePair(&engine, planes), c.verdict);
    EXPECT_EQ(BwEvaluatePairWithVideo(&engine, planes), c.videoVerdict);
}

BW_MODE WithClock(BW_MODE mode, std::uint32_t dotClock, std::uint32_t portClass)
{
    mode.DotClock = dotClock;
    mode.iPortClass = portClass;
    return mode;
}

BW_MODE WithWidth(BW_MODE mode, std::uint32_t hActive)
{
    mode.HActive = hActive;
    return mode;
}

// The case names show what each verdict means. 0 is a port clock over its class limit or a present
// plane with dot clock 0, and 1 is HActive above 2048. 2 is bandwidth, and 3 is the FIFO or a dot
// clock at 90 % or more of the 400 MHz core clock (360). 4 means the displays fit but video does
// not. A full fit gives 6 from operation 1 and 9 from operation 7. Class 1 passes 85 MHz and fails
// 86, class 3 passes 109 and fails 110, class 2 fails 110, and class 0 has no limit.
const PairCase kPairCases[] = {
    {"one 1024x768 alone fits with video", 800, kAbsent, k1024x768x60, 6, 9},
    {"the same mode in plane 0", 800, k1024x768x60, kAbsent, 6, 9},
    {"two 640x480, classes 1 and 3: displays fit, video does not", 400,
     BwModeOf(k640x480x60, 1), BwModeOf(k640x480x60, 3), 4, 4},
    {"1024x768 100 Hz with 1600x1200 120 Hz: bandwidth", 400, k1024x768x100, k1600x1200x120,
     2, 2},
    {"640x480 with 1600x1200 at 333 MHz: FIFO", 333, k640x480x60, k1600x1200x120, 3, 3},
    {"class 1 at 86 MHz", 800, WithClock(k640x480x60, 86, 1), kAbsent, 0, 0},
    {"class 1 at 85 MHz", 800, WithClock(k640x480x60, 85, 1), kAbsent, 6, 9},
    {"class 2 at 110 MHz", 800, kAbsent, WithClock(k640x480x60, 110, 2), 0, 0},
    {"class 3 at 110 MHz", 800, WithClock(k640x480x60, 110, 3), kAbsent, 0, 0},
    {"class 3 at 109 MHz", 800, WithClock(k640x480x60, 109, 3), kAbsent, 6, 9},
    {"class 0 has no limit", 800, WithClock(k640x480x60, 300, 0), kAbsent, 6, 9},
    {"an absent plane's port is tested too", 800, k640x480x60, WithClock(kAbsent, 86, 1), 0,
     0},
    {"HActive 2049 on plane 0 with a passing port", 800, WithWidth(k640x480x60, 2049), kAbsent,
     1, 1},
    {"HActive 2049 on plane 1", 800, k640x480x60, WithWidth(k640x480x60, 2049), 1, 1},
    {"HActive 2048 passes the size test", 800, WithWidth(k640x480x60, 2048), kAbsent, 6, 9},
    {"dot clock at 90 % of the core clock", 800, WithClock(k640x480x60, 360, 0), kAbsent, 3, 3},
    {"dot clock just below 90 % of the core clock", 800, WithClock(k640x480x60, 359, 0),
     kAbsent, 6, 9},
    {"a present plane with dot clock 0", 800, WithClock(k640x480x60, 0, 0), kAbsent, 0, 0},
    {"a present plane with dot clock 0 beside another", 800, k640x480x60,
     WithClock(k640x480x60, 0, 0), 0, 0},
    {"nothing to show", 800, kAbsent, kAbsent, 6, 9},
};

// Each test's name is made from its case description.
INSTANTIATE_TEST_SUITE_P(WorkedCases, BwEvaluatePairTest, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return case_name::words(info.param.what); });

// The default figures give 8 x 800 x 65 / 100 = 4160 available. The single 1024 x 768 plane needs
// 181 plus an overhead of 949, well inside that. The call also stores the available figure in
// iAvailableBandwidth.
TEST(BwEvaluatePair, OneModeAloneHasTheWorkedFigures)
{
    BW_ENGINE engine;
    BwInitEngine(engine, {});
    const BW_MODE planes[2] = {kAbsent, k1024x768x60};
    EXPECT_EQ(BwAvailableBandwidth(engine), 4160u);
    EXPECT_EQ(BwDisplayBandwidth(planes), 181u);
    EXPECT_EQ(BwOverhead(engine, planes), 721u + 3u + 225u);
    EXPECT_EQ(BwEvaluatePair(&engine, planes), 6);
    EXPECT_EQ(engine.iAvailableBandwidth, 4160u);
}

// At 400 MHz the available figure halves to 2080. The planes take 71 + 71 = 142 and the overhead
// 896, so the displays fit. Adding the 1308 of full HD video gives 2346, which is over 2080, hence
// verdict 4 in the case table.
TEST(BwEvaluatePair, TwoSmallModesHaveTheWorkedFigures)
{
    BW_ENGINE engine;
    BwPlatformFigures figures;
    figures.memFrequency = 400;
    BwInitEngine(engine, figures);
    const BW_MODE planes[2] = {BwModeOf(k640x480x60, 1), BwModeOf(k640x480x60, 3)};
    EXPECT_EQ(BwAvailableBandwidth(engine), 2080u);
    EXPECT_EQ(BwDisplayBandwidth(planes), 142u);
    EXPECT_EQ(BwOverhead(engine, planes), 896u);
    EXPECT_EQ(BwVideoBandwidth(engine, &planes[1], 1920, 1080), 1308u);
}

// The FIFO check passes, so this pair's verdict 2 comes from bandwidth: 1180 + 932 = 2112 is more
// than the 2080 available at 400 MHz.
TEST(BwEvaluatePair, LargeModesHaveTheWorkedFigures)
{
    BW_ENGINE engine;
    BwPlatformFigures figures;
    figures.memFrequency = 400;
    BwInitEngine(engine, figures);
    const BW_MODE planes[2] = {k1024x768x100, k1600x1200x120};
    EXPECT_TRUE(BwFifoCheck(engine, planes));
    EXPECT_EQ(BwDisplayBandwidth(planes), 1180u);
    EXPECT_EQ(BwOverhead(engine, planes), 932u);
}

TEST(BwEvaluatePair, VideoIsChargedToTheWiderPlaneAndToPlane1OnATie)
{
    BW_ENGINE engine;
    BwInitEngine(engine, {});
    // Operation 1 adds the video term of the chosen plane; compare the two planes' terms
    // through a pair whose bandwidth lies between them.
    const BW_MODE narrow = BwMakeMode(640, 480, 800, 525, 60, 26);
    const BW_MODE wide = BwMakeMode(800, 600, 1056, 628, 60, 40);
    const std::uint32_t narrowVideo = BwVideoBandwidth(engine, &narrow, 1920, 1080);
    const std::uint32_t wideVideo = BwVideoBandwidth(engine, &wide, 1920, 1080);
    ASSERT_LT(narrowVideo, wideVideo);

    // Both orders are tried, so the choice must follow width, not plane index.
    for (const bool wideFirst : {true, false}) {
        const BW_MODE planes[2] = {wideFirst ? wide : narrow, wideFirst ? narrow : wide};
        const std::uint32_t displays = BwOverhead(engine, planes) + BwDisplayBandwidth(planes);
        // Efficiency that puts the available bandwidth just above displays + narrow video.
        BwPlatformFigures figures;
        // This solves 8 x 800 x eff / 100 > displays + narrowVideo + 1 for eff, and the trailing +
        // 1 rounds it up. The asserts then place the available figure above displays plus narrow
        // video but not above displays plus wide video, so only charging the wide plane gives 4.
        figures.singleEfficiency = (displays + narrowVideo + 1) * 100 / (8 * 800) + 1;
        BwInitEngine(engine, figures);
        const std::uint32_t available = BwAvailableBandwidth(engine);
        // The overhead is taken again because BwOverhead reads the re-initialised engine.
        const std::uint32_t again = BwOverhead(engine, planes) + BwDisplayBandwidth(planes);
        ASSERT_LT(again + narrowVideo, available);
        ASSERT_GE(again + wideVideo, available);
        EXPECT_EQ(BwEvaluatePair(&engine, planes), 4) << "the wide plane carries the video";
    }

    // Equal widths: plane 1's own terms decide.
    const BW_MODE slow = BwMakeMode(640, 480, 800, 525, 60, 26);
    const BW_MODE fast = BwMakeMode(640, 480, 800, 525, 85, 90); // at or above the 76 cut
    const BW_MODE slowThenFast[2] = {slow, fast};
    const BW_MODE fastThenSlow[2] = {fast, slow};
    BwInitEngine(engine, {});
    // A mode at or above the cut has a zero video term, so for equal widths the plane order alone
    // decides whether video is charged.
    EXPECT_EQ(BwVideoBandwidth(engine, &fast, 1920, 1080), 0u);
    EXPECT_EQ(BwEvaluatePair(&engine, slowThenFast), 6); // plane 1 is fast: no video cost
    BwPlatformFigures tight;
    tight.memFrequency = 400;
    // At 400 MHz the slow plane's video no longer fits, so only the order that puts the slow mode
    // in plane 1 drops to 4.
    BwInitEngine(engine, tight);
    EXPECT_EQ(BwEvaluatePair(&engine, slowThenFast), 6);
    EXPECT_EQ(BwEvaluatePair(&engine, fastThenSlow), 4); // plane 1 is slow: video charged
}

// Full HD interlaced is special-cased. Progressive, 60 x 1080 x 7680 >> 20 = 474 and + 1 gives
// 475; interlaced, (475 - 1) / 2 + 1 = 238. The 720 x 480 mode shows that other interlaced sizes
// keep their progressive cost.
TEST(BwEvaluatePair, InterlacedFullHdCostsHalfTheProgressivePlane)
{
    BW_MODE progressive = BwMakeMode(1920, 1080, 2200, 1125, 60, 149);
    BW_MODE interlaced = progressive;
    interlaced.bInterlaced = 1;
    const std::uint32_t full = BwPlaneBandwidth(progressive);
    const std::uint32_t half = BwPlaneBandwidth(interlaced);
    EXPECT_EQ(full, 475u);
    EXPECT_EQ(half, 238u);
    EXPECT_EQ(half - 1, (full - 1) / 2);
    // Other interlaced sizes use the general formula.
    BW_MODE other = BwMakeMode(720, 480, 1716, 525, 60, 28);
    const std::uint32_t otherProgressive = BwPlaneBandwidth(other);
    other.bInterlaced = 1;
    EXPECT_EQ(BwPlaneBandwidth(other), otherProgressive);
}

TEST(BwEvaluatePair, LinesAreAlignedTo64Bytes)
{
    // 1400 x 2 bytes = 2800, raised to 2816.
    BW_MODE mode = BwMakeMode(1400, 1050, 1864, 1089, 60, 122);
    mode.iBpp = 2;
    // 2816 is 44 x 64, so the expected value is (177408000 >> 20) + 1 = 170.
    EXPECT_EQ(BwPlaneBandwidth(mode), ((60u * 1050u * 2816u) >> 20) + 1u);
}

// The re-check uses a full HD source yet must leave the caller's 720, 480 and 5 in the engine. The
// two 640 x 480 planes fit at 800 MHz, giving 9.
TEST(BwEvaluatePair, VideoWithReCheckRestoresTheVideoWords)
{
    BW_ENGINE engine;
    BwInitEngine(engine, {});
    engine.iVideoSourceX = 720;
    engine.iVideoSourceY = 480;
    engine.iVideoReserved = 5;
    const BW_MODE planes[2] = {k640x480x60, k640x480x60};
    EXPECT_EQ(BwEvaluatePairWithVideo(&engine, planes), 9);
    EXPECT_EQ(engine.iVideoSourceX, 720u);
    EXPECT_EQ(engine.iVideoSourceY, 480u);
    EXPECT_EQ(engine.iVideoReserved, 5u);
}

// BwEvaluatePair passes with the 320 x 240 source. The re-check's 1920 x 1080 source needs 142 +
// 896 + 1308, more than 2080, so the result stays 6 instead of becoming 9.
TEST(BwEvaluatePair, ReCheckGives6WhenTheFullHdSourceDoesNotFit)
{
    // With a small source the pair fits with video; with 1920 x 1080 it does not.
    BW_ENGINE engine;
    BwPlatformFigures figures;
    figures.memFrequency = 400;
    BwInitEngine(engine, figures);
    engine.iVideoSourceX = 320;
    engine.iVideoSourceY = 240;
    const BW_MODE planes[2] = {BwModeOf(k640x480x60, 1), BwModeOf(k640x480x60, 3)};
    ASSERT_EQ(BwEvaluatePair(&engine, planes), 6);
    EXPECT_EQ(BwEvaluatePairWithVideo(&engine, planes), 6);
}

} // namespace
