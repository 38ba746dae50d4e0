// The engine interface: what it passes to the program's engine and how it sets classes.

#include "BwEngineFixture.h"
#include "bandwidth/engine/KivDriver.h"

namespace {

class KivDriverTest : public ::testing::Test {
protected:
    // Plane-A and plane-B clocks of 83 and 200 are set here so the next test can show the engine
    // does not end with them.
    void SetUp() override
    {
        BW_PLATFORM_PARAMETERS& p = *context().pPlatformParameters;
        p.iMemFrequency = 800;
        p.iMemChannels = 1;
        p.dSingleChannelMemEfficiency = 65;
        p.dDualChannelMemEfficiency = 60;
        p.iPixelClockPipeA = 83;
        p.iPixelClockPipeB = 200;
        p.bIsochSupported = 1;
        p.iIsochTimeslots = 10;
        p.iCursorSize = 64;
    }
    BW_CONTEXT& context() { return block.Context(); }

    BwContextBlock block;
    KivDriver driver;
};

// Initialize returns 0 and sets up BwProgramEngine. The frequency and timeslots come from the
// context. Core clock 400, frequency count 6, pipe clocks 85 and 165 and the video words are not
// taken from the context.
TEST_F(KivDriverTest, InitializePassesTheDriversOwnPipeClocks)
{
    EXPECT_EQ(driver.Initialize(&context()), 0u);
    const BW_ENGINE& e = BwProgramEngine();
    ASSERT_NE(e.pOps, nullptr);
    EXPECT_EQ(e.iMemFrequency, 800u);
    EXPECT_EQ(e.iFrequencyCount, 6u);
    EXPECT_EQ(e.iCoreClock, 400u);
    EXPECT_EQ(e.iPixelClockPipeA, 85u);
    EXPECT_EQ(e.iPixelClockPipeB, 165u);
    EXPECT_EQ(e.iIsochTimeslots, 10u);
    EXPECT_EQ(e.iVideoSourceX, 1920u);
    EXPECT_EQ(e.iVideoReserved, 12u);
}

// The plane-A port sets the classes. Port 5 gives display 1 class 3 and display 2 class 1, so
// display 2 at 86 MHz passes class 1's 85 and the verdict drops to 0. Port 4 gives display 1 class
// 1, which 109 MHz fails. The classes go only into copies, as the node's records keep theirs.
TEST_F(KivDriverTest, EvaluatePairsSetsClassesFromThePlaneAPort)
{
    driver.Initialize(&context());
    BwPairListStorage list(1);
    *list.Node(0).pDisplay1 = BwMakeMode(640, 480, 800, 525, 60, 109, 0);
    *list.Node(0).pDisplay2 = BwMakeMode(640, 480, 800, 525, 60, 85, 3);

    // Port 5 on plane A: display 1 gets class 3 (109 MHz passes), display 2 class 1.
    context().pDisplayParameters->iPortForPlaneA = 5;
    EXPECT_EQ(driver.EvaluatePairs(list.Head(), &context()), 0u);
    EXPECT_EQ(list.Node(0).iVerdict, 9);
    list.Node(0).pDisplay2->DotClock = 86;
    driver.EvaluatePairs(list.Head(), &context());
    EXPECT_EQ(list.Node(0).iVerdict, 0);

    // Port 4 on plane A: display 1 class 1 (109 MHz fails).
    list.Node(0).pDisplay2->DotClock = 85;
    context().pDisplayParameters->iPortForPlaneA = 4;
    driver.EvaluatePairs(list.Head(), &context());
    EXPECT_EQ(list.Node(0).iVerdict, 0);
    // The node's own records keep their classes.
    EXPECT_EQ(list.Node(0).pDisplay2->iPortClass, 3u);
}

// EvaluatePairs passes display 1 as plane 0 and display 2 as plane 1, the reverse of
// BwEvaluatePairList. The context's plane-A port gives them classes 3 and 1, so each node matches
// a direct call built in that order.
TEST_F(KivDriverTest, EvaluatePairsPutsDisplay1InPlane0)
{
    driver.Initialize(&context());
    BwPairListStorage list(2);
    const BW_MODE wide = BwMakeMode(800, 600, 1056, 628, 60, 40);
    const BW_MODE narrow = BwMakeMode(640, 480, 800, 525, 60, 26);
    *list.Node(0).pDisplay1 = narrow;
    *list.Node(0).pDisplay2 = wide;
    *list.Node(1).pDisplay1 = wide;
    *list.Node(1).pDisplay2 = narrow;
    driver.EvaluatePairs(list.Head(), &context());

    BW_ENGINE& e = BwProgramEngine();
    const BW_MODE planes[2] = {BwModeOf(narrow, 3), BwModeOf(wide, 1)};
    EXPECT_EQ(list.Node(0).iVerdict, BwEvaluatePairWithVideo(&e, planes));
    const BW_MODE swapped[2] = {BwModeOf(wide, 3), BwModeOf(narrow, 1)};
    EXPECT_EQ(list.Node(1).iVerdict, BwEvaluatePairWithVideo(&e, swapped));
}

TEST_F(KivDriverTest, EvaluateModeJudgesDisplay1Alone)
{
    driver.Initialize(&context());
    BwPairListStorage list(1);
    *list.Node(0).pDisplay1 = BwMakeMode(1024, 768, 1344, 806, 60, 65, 1);
    *list.Node(0).pDisplay2 = BwMakeMode(2560, 2048, 2720, 2122, 75, 432, 1);
    // 6 is BwEvaluatePair's full-fit value, not the re-check's 9.
    EXPECT_EQ(driver.EvaluateMode(0, list.Head()), 6); // class cleared, display 2 ignored
}

// The last argument sets bSwapTables, here 1. Every entry point reports status 0 even when
// refused: flags 7 in the fill and evaluate calls, and types 9 and 5 in AssignPipes, which still
// leaves 127.
TEST_F(KivDriverTest, FillAndEvaluateSetsTheSwapAndReportsStatus0)
{
    driver.Initialize(&context());
    BwPairListStorage list(35 * 21 - 1);
    EXPECT_EQ(driver.FillAndEvaluatePairs(list.Head(), 3, &context(), 4, 1), 0u);
    EXPECT_EQ(BwProgramEngine().bSwapTables, 1u);
    EXPECT_EQ(list.Node(0).pDisplay2->iPortClass, 0u); // Non-RB rows alone first
    // A refused call still reports 0.
    EXPECT_EQ(driver.FillAndEvaluatePairs(list.Head(), 7, &context(), 4, 0), 0u);
    EXPECT_EQ(driver.FillPairs(7, list.Head(), 0, 0), 0u);
    std::uint32_t count = 0;
    const BW_MODE* t1 = nullptr;
    const BW_MODE* t2 = nullptr;
    // Flags 12 give DTV then HDMI, as in the engine's own selection.
    EXPECT_EQ(driver.SelectModeTables(12, &count, &t1, &t2), 0u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(t1, g_BwDtvModes);
    BW_PORT_ASSIGNMENT x{9};
    BW_PORT_ASSIGNMENT y{5};
    EXPECT_EQ(driver.AssignPipes(&context(), &x, &y), 0u);
    EXPECT_EQ(x.iPipe, 127u);
}

// DTV has 18 rows, and which 0 puts each row in display 1 with display 2 zeroed; the last row is
// 1920 wide and interlaced.
TEST_F(KivDriverTest, FillPairsCopiesOneTable)
{
    driver.Initialize(&context());
    BwPairListStorage list(18);
    driver.FillPairs(BW_MODES_DTV, list.Head(), 0, 0);
    EXPECT_EQ(list.Node(17).pDisplay1->HActive, 1920u);
    EXPECT_EQ(list.Node(17).pDisplay1->bInterlaced, 1u);
    EXPECT_EQ(list.Node(17).pDisplay2->HActive, 0u);
}

} // namespace
