// The mode tables, table selection, and building and judging pair lists from them.

#include "BwEngineFixture.h"

#include <string>

namespace {

// One mode table: its selection flag, its rows, its row count without the marker row, and the port
// class its rows carry.
struct TableCase {
    std::uint32_t flag;
    const BW_MODE* table;
    std::uint32_t rows;
    std::uint32_t portClass;
};

const TableCase kTables[] = {
    {BW_MODES_NON_RB, g_BwNonRbModes, 34, 0},
    {BW_MODES_RB, g_BwRbModes, 20, 1},
    {BW_MODES_HDMI, g_BwHdmiModes, 52, 3},
    {BW_MODES_DTV, g_BwDtvModes, 18, 0},
};

// The counts come from BwCountModes. Every row, the end-marker row included, must carry the
// table's class. Only the data rows must have 4 bytes per pixel.
TEST(BwModeTables, RowCountsClassesAndMarkers)
{
    BW_ENGINE engine;
    for (const TableCase& t : kTables) {
        std::uint32_t count = 0;
        ASSERT_TRUE(BwCountModes(&engine, t.flag, &count)) << t.flag;
        EXPECT_EQ(count, t.rows) << t.flag;
        for (std::uint32_t i = 0; i <= t.rows; ++i) {
            EXPECT_EQ(t.table[i].iPortClass, t.portClass) << t.flag << " row " << i;
            if (i < t.rows) {
                EXPECT_EQ(t.table[i].iBpp, 4u);
            }
        }
        EXPECT_EQ(t.table[t.rows].HActive, BW_MODE_TABLE_END);
    }
}

// HDMI rows 33 to 51 repeat RB rows 0 to 8 and 10 to 19 in HActive, VTotal and DotClock; RB row 9
// has no copy among them.
TEST(BwModeTables, HdmiRepeatsTheRbRowsButFullHd)
{
    for (int i = 0; i < 19; ++i) {
        const BW_MODE& rb = g_BwRbModes[i < 9 ? i : i + 1];
        const BW_MODE& hdmi = g_BwHdmiModes[33 + i];
        EXPECT_EQ(hdmi.HActive, rb.HActive) << i;
        EXPECT_EQ(hdmi.VTotal, rb.VTotal) << i;
        EXPECT_EQ(hdmi.DotClock, rb.DotClock) << i;
    }
}

// Flags 1, 2, 8 and 4 select Non-RB, RB, DTV and HDMI. Two selected tables land in t1 and t2 in
// that order, e.g. 12 gives DTV then HDMI. Three table bits or none fail, and a failed call still
// writes count 0 and null tables. 0x10 alone succeeds with count 0.
TEST(BwModeTables, SelectionOrderIsNonRbRbDtvHdmi)
{
    BW_ENGINE engine;
    struct Case {
        std::uint32_t flags;
        bool ok;
        std::uint32_t count;
        const BW_MODE* table1;
        const BW_MODE* table2;
    } cases[] = {
        {3, true, 2, g_BwNonRbModes, g_BwRbModes},
        {12, true, 2, g_BwDtvModes, g_BwHdmiModes},
        {5, true, 2, g_BwNonRbModes, g_BwHdmiModes},
        {10, true, 2, g_BwRbModes, g_BwDtvModes},
        {4, true, 1, g_BwHdmiModes, nullptr},
        {0x14, true, 1, g_BwHdmiModes, nullptr}, // other bits count but select nothing
        {0x10, true, 0, nullptr, nullptr},
        {7, false, 0, nullptr, nullptr},
        {0, false, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::uint32_t count = 99;
        const BW_MODE* t1 = nullptr;
        const BW_MODE* t2 = nullptr;
        EXPECT_EQ(BwSelectModeTables(&engine, c.flags, &count, &t1, &t2), c.ok) << c.flags;
        EXPECT_EQ(count, c.count) << c.flags;
        EXPECT_EQ(t1, c.table1) << c.flags;
        EXPECT_EQ(t2, c.table2) << c.flags;
    }
    // With two tables t2 must be given, count must always be given, and even a one-table selection
    // needs t1.
    std::uint32_t count = 0;
    const BW_MODE* t1 = nullptr;
    EXPECT_FALSE(BwSelectModeTables(&engine, 3, &count, &t1, nullptr));
    EXPECT_FALSE(BwSelectModeTables(&engine, 3, nullptr, &t1, &t1));
    EXPECT_FALSE(BwSelectModeTables(&engine, 1, &count, nullptr, nullptr));
}

// On each refusal (two table bits, none, 0x10 alone, a null count) the count keeps its 7.
TEST(BwModeTables, CountingNeedsExactlyOneTable)
{
    BW_ENGINE engine;
    std::uint32_t count = 7;
    EXPECT_FALSE(BwCountModes(&engine, 3, &count));
    EXPECT_FALSE(BwCountModes(&engine, 0, &count));
    EXPECT_FALSE(BwCountModes(&engine, 0x10, &count));
    EXPECT_FALSE(BwCountModes(&engine, 1, nullptr));
    EXPECT_EQ(count, 7u);
}

// Each pair-list test starts from an engine initialised with the default figures.
class BwPairListTest : public ::testing::Test {
protected:
    void SetUp() override { BwInitEngine(engine, {}); }
    BW_ENGINE engine;
};

// RB has 20 rows. which 0 and 1 fill one node per row, and 2 fills 20 + 20 x 21 = 440. which 3
// fills none, yet the call still succeeds. The marking lets Filled count only written nodes.
TEST_F(BwPairListTest, FillFromOneTableCountsNodes)
{
    struct Case {
        std::uint32_t which;
        std::size_t filled;
    } cases[] = {{0, 20}, {1, 20}, {2, 440}, {3, 0}};
    for (const Case& c : cases) {
        BwPairListStorage list(500);
        list.MarkUntouched();
        EXPECT_TRUE(BwFillPairList(&engine, BW_MODES_RB, list.Head(), c.which)) << c.which;
        EXPECT_EQ(list.Filled(), c.filled) << c.which;
    }
}

// With which 1 each row goes to display 2 and display 1 stays zeroed; the last node holds the last
// RB row, 2560 wide at 432 MHz.
TEST_F(BwPairListTest, FillOrderAndAbsentDisplays)
{
    BwPairListStorage list(20);
    ASSERT_TRUE(BwFillPairList(&engine, BW_MODES_RB, list.Head(), 1));
    EXPECT_EQ(list.Node(0).pDisplay1->HActive, 0u);
    EXPECT_EQ(list.Node(0).pDisplay1->RR, 0u);
    EXPECT_EQ(list.Node(19).pDisplay2->HActive, 2560u);
    EXPECT_EQ(list.Node(19).pDisplay2->DotClock, 432u);

    // which 2: table-2 rows alone first, then each table-1 row alone and with every row.
    BwPairListStorage all(440);
    ASSERT_TRUE(BwFillPairList(&engine, BW_MODES_RB, all.Head(), 2));
    EXPECT_EQ(all.Node(0).pDisplay1->HActive, 0u);
    EXPECT_EQ(all.Node(0).pDisplay2->HActive, 1024u);
    // Node 20 begins the first table-1 row alone in display 1, and nodes 21 onward pair it with
    // each table-2 row in display 2; node 439 pairs the last row with itself.
    EXPECT_EQ(all.Node(20).pDisplay1->HActive, 1024u);
    EXPECT_EQ(all.Node(20).pDisplay2->HActive, 0u);
    EXPECT_EQ(all.Node(21).pDisplay2->HActive, 1024u);
    EXPECT_EQ(all.Node(439).pDisplay1->DotClock, 432u);
    EXPECT_EQ(all.Node(439).pDisplay2->DotClock, 432u);
}

// Fill refuses two table bits, no bits, 0x10 alone and a null head.
TEST_F(BwPairListTest, FillRefusesBadFlagsAndLists)
{
    BwPairListStorage list(50);
    EXPECT_FALSE(BwFillPairList(&engine, 3, list.Head(), 0));
    EXPECT_FALSE(BwFillPairList(&engine, 0, list.Head(), 0));
    EXPECT_FALSE(BwFillPairList(&engine, 0x10, list.Head(), 0));
    EXPECT_FALSE(BwFillPairList(&engine, 1, nullptr, 0));
}

// 52 HDMI rows alone plus 34 x (1 + 52) = 1802 pairs gives 1854 nodes. Every node must carry one
// of the listed verdicts.
TEST_F(BwPairListTest, HdmiWithNonRbJudges1854Pairs)
{
    BwPairListStorage list(1854);
    // Non-RB is table 1 here although HDMI has the higher bit.
    ASSERT_TRUE(BwEvaluatePairList(&engine, list.Head(), BW_MODES_NON_RB | BW_MODES_HDMI, 4));
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::int32_t v = list.Node(i).iVerdict;
        EXPECT_TRUE(v == 0 || v == 1 || v == 2 || v == 3 || v == 4 || v == 9) << i << ": " << v;
    }
    // Table 1 is Non-RB: the first 52 nodes hold the HDMI rows alone.
    EXPECT_EQ(list.Node(0).pDisplay1->HActive, 0u);
    EXPECT_EQ(list.Node(0).pDisplay2->HActive, 640u);
    EXPECT_EQ(list.Node(51).pDisplay2->HActive, 2560u);
    EXPECT_EQ(list.Node(52).pDisplay1->HActive, 640u);
    EXPECT_EQ(list.Node(52).pDisplay2->HActive, 0u);
}

// 20 + 34 x 21 = 734 = 35 x 21 - 1 nodes. Unswapped, the class 1 RB rows come alone first. With
// bSwapTables set the 34 Non-RB rows come first, and node 34 is the first RB row, 1024 wide, alone
// in display 1.
TEST_F(BwPairListTest, SwapReversesTheTables)
{
    BwPairListStorage list(35 * 21 - 1);
    engine.bSwapTables = 0;
    ASSERT_TRUE(BwEvaluatePairList(&engine, list.Head(), 3, 4));
    EXPECT_EQ(list.Node(0).pDisplay2->iPortClass, 1u); // RB rows alone first
    EXPECT_EQ(list.Node(20).pDisplay1->iPortClass, 0u);

    engine.bSwapTables = 1;
    ASSERT_TRUE(BwEvaluatePairList(&engine, list.Head(), 3, 4));
    EXPECT_EQ(list.Node(0).pDisplay2->iPortClass, 0u); // Non-RB rows alone first
    EXPECT_EQ(list.Node(34).pDisplay1->iPortClass, 1u);
    EXPECT_EQ(list.Node(34).pDisplay1->HActive, 1024u);
}

// The last argument sets bytes per pixel, and with 2 it reaches both the rows placed alone and
// both modes of each pair.
TEST_F(BwPairListTest, BytesPerPixelOtherThan4ReachesEveryCopiedMode)
{
    BwPairListStorage list(20 * 21 + 20);
    ASSERT_TRUE(BwEvaluatePairList(&engine, list.Head(), BW_MODES_RB, 2));
    EXPECT_EQ(list.Node(0).pDisplay2->iBpp, 2u);
    EXPECT_EQ(list.Node(25).pDisplay1->iBpp, 2u);
    EXPECT_EQ(list.Node(25).pDisplay2->iBpp, 2u);
}

TEST_F(BwPairListTest, ListJudgementUsesTheRowsClassesAndDisplay2AsPlane0)
{
    BwPairListStorage list(20 * 21 + 20);
    ASSERT_TRUE(BwEvaluatePairList(&engine, list.Head(), BW_MODES_RB, 4));
    // RB rows 3 to 20 are above 85 MHz: verdict 0 whichever display carries them.
    for (std::size_t row = 0; row < 20; ++row) {
        const std::int32_t v = list.Node(row).iVerdict;
        if (row >= 2)
            EXPECT_EQ(v, 0) << row;
        else
            EXPECT_NE(v, 0) << row;
    }
    // Node (s, r) judges plane 0 = r (display 2), plane 1 = s (display 1).
    BW_MODE_PAIR& node = list.Node(20 + 1 + 1); // s = row 1, r = row 2
    // The copies keep the rows' classes, so a direct call in this plane order must reproduce the
    // node's verdict.
    const BW_MODE planes[2] = {*node.pDisplay2, *node.pDisplay1};
    EXPECT_EQ(node.iVerdict, BwEvaluatePairWithVideo(&engine, planes));
}

TEST_F(BwPairListTest, DtvLargeRowsPassTheBlankTestByWrapping)
{
    // 1280 x 720 with VTotal 525: the blank time wraps to a large unsigned value.
    const BW_MODE row = g_BwDtvModes[12];
    ASSERT_EQ(row.HActive, 1280u);
    ASSERT_LT(row.VTotal, row.VActive);
    const BW_MODE planes[2] = {row, BW_MODE{}};
    // The wrapped value lets the FIFO check accept the row.
    EXPECT_TRUE(BwFifoCheck(engine, planes));
}

// Three table bits fail before any judging, leaving the -1 the storage starts with.
TEST_F(BwPairListTest, ThreeFlagBitsFailTheListJudgement)
{
    BwPairListStorage list(10);
    EXPECT_FALSE(BwEvaluatePairList(&engine, list.Head(), 7, 4));
    EXPECT_EQ(list.Node(0).iVerdict, -1);
}

// 0x10 selects no table, so the build fails and no node gets a verdict.
TEST_F(BwPairListTest, AFailedBuildIsReportedAndNothingIsJudged)
{
    BwPairListStorage list(10);
    EXPECT_FALSE(BwEvaluatePairList(&engine, list.Head(), 0x10, 4));
    EXPECT_EQ(list.Node(0).iVerdict, -1);
}

TEST_F(BwPairListTest, AShortListStopsAtItsEnd)
{
    // RB with itself needs 440 nodes; 100 are filled and the build reports failure.
    BwPairListStorage list(100);
    EXPECT_FALSE(BwEvaluatePairList(&engine, list.Head(), BW_MODES_RB, 4));
    EXPECT_FALSE(BwFillPairList(&engine, BW_MODES_RB, list.Head(), 2));
    // 19 nodes are one short of RB's 20 rows, so even the one-row-per-node fills fail.
    BwPairListStorage shorter(19);
    EXPECT_FALSE(BwFillPairList(&engine, BW_MODES_RB, shorter.Head(), 0));
    EXPECT_FALSE(BwFillPairList(&engine, BW_MODES_RB, shorter.Head(), 1));
}

// 440 nodes are built, and the five spare ones still get a verdict, so judging walks the links to
// the end.
TEST_F(BwPairListTest, NodesBeyondTheBuiltOnesAreJudgedToo)
{
    BwPairListStorage list(445);
    ASSERT_TRUE(BwEvaluatePairList(&engine, list.Head(), BW_MODES_RB, 4));
    EXPECT_NE(list.Node(444).iVerdict, -1);
}

// Type 4 takes pipe 0 and the other display pipe 1, with iPlane following iPipe; two type 4
// assignments get 0 then 1. Types 9 and 5 fail, and both assignments show 127. A null second
// assignment is accepted: a lone 4 takes pipe 0 and a lone 9 takes 1. A null first one fails.
TEST(BwAssignPipes, TheIntegratedPanelTakesPipe0)
{
    BW_ENGINE engine;
    struct Case {
        std::uint32_t type1, type2;
        bool ok;
        std::uint32_t pipe1, pipe2;
    } cases[] = {
        {4, 9, true, 0, 1},
        {9, 4, true, 1, 0},
        {4, 4, true, 0, 1},
        {9, 5, false, 127, 127},
    };
    for (const Case& c : cases) {
        BW_PORT_ASSIGNMENT x{c.type1};
        BW_PORT_ASSIGNMENT y{c.type2};
        EXPECT_EQ(BwAssignPipes(&engine, &x, &y), c.ok);
        EXPECT_EQ(x.iPipe, c.pipe1);
        EXPECT_EQ(x.iPlane, c.pipe1);
        EXPECT_EQ(y.iPipe, c.pipe2);
        EXPECT_EQ(y.iPlane, c.pipe2);
    }
    BW_PORT_ASSIGNMENT alone{4};
    EXPECT_TRUE(BwAssignPipes(&engine, &alone, nullptr));
    EXPECT_EQ(alone.iPipe, 0u);
    BW_PORT_ASSIGNMENT other{9};
    EXPECT_TRUE(BwAssignPipes(&engine, &other, nullptr));
    EXPECT_EQ(other.iPlane, 1u);

    // Assignments that already hold pipes are accepted. A new type 4 beside a type 9 already on
    // pipe 1 is refused and shows 127.
    BW_PORT_ASSIGNMENT placed1{9, 1, 1};
    BW_PORT_ASSIGNMENT placed2{4, 0, 0};
    EXPECT_TRUE(BwAssignPipes(&engine, &placed1, &placed2));
    EXPECT_EQ(placed1.iPipe, 1u);
    BW_PORT_ASSIGNMENT half{4};
    EXPECT_FALSE(BwAssignPipes(&engine, &half, &placed1));
    EXPECT_EQ(half.iPipe, 127u);
    EXPECT_FALSE(BwAssignPipes(&engine, nullptr, &half));
}

} // namespace
