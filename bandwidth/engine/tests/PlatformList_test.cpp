// The platform model: keys, lookups and the platform under construction.

#include "bandwidth/engine/PlatformList.h"
#include "host/win/MessageBox.h"

#include <gtest/gtest.h>

namespace {

// Keys are id * 1000 + revision, so 15, 999 gives 15999. The pair 16, 0 stands for the platform's
// own key, 2003 here, while 17, 0 and 16, 1 give 0. GetId runs the other way: 0 gives the
// platform's own id, 15000 gives 15, 2003 gives 2, and 16000 gives 0.
TEST(PlatformInfo, KeysAndIds)
{
    PlatformInfo platform(2, 3, "P");
    struct Case {
        std::int32_t a, b, key;
    } keys[] = {{16, 0, 2003}, {2, 3, 2003}, {17, 0, 0}, {16, 1, 0}, {15, 999, 15999},
                {0, 0, 0}};
    for (const Case& c : keys)
        EXPECT_EQ(platform.GetKey(c.a, c.b), c.key) << c.a << "," << c.b;
    PlatformInfo shipped(15, 0, "Q");
    EXPECT_EQ(shipped.GetId(0), 15);
    EXPECT_EQ(shipped.GetId(15000), 15);
    EXPECT_EQ(shipped.GetId(2003), 2);
    EXPECT_EQ(shipped.GetId(16000), 0);
}

// Set replaces the id, revision and name together, so the key for 16, 0 becomes 7002 and the
// context's parameters carry id 7.
TEST(PlatformInfo, SetCopiesTheIdIntoTheContextAndListsKeepOrder)
{
    PlatformInfo platform(0, 0, "");
    platform.Set(7, 2, "Seven");
    EXPECT_EQ(platform.GetName(), "Seven");
    EXPECT_EQ(platform.GetKey(16, 0), 7002);
    EXPECT_EQ(platform.GetContext()->pPlatformParameters->iPlatformId, 7);

    platform.AddSelection(5, "32", 32);
    platform.AddSelection(5, "16", 16);
    // Selections of kinds 6 and -1 land in none of kinds 0 to 5; kind 5 keeps its two entries in
    // call order, "32" then "16".
    platform.AddSelection(6, "x", 1);
    platform.AddSelection(-1, "x", 1);
    ASSERT_EQ(platform.GetUi().selections[5].size(), 2u);
    EXPECT_EQ(platform.GetUi().selections[5][1].text, "16");
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_TRUE(platform.GetUi().selections[static_cast<std::size_t>(kind)].empty());
    // A display added with an empty sub-list keeps that sub-list empty.
    platform.AddDisplaySelection({4, "Integrated LVDS", {}});
    EXPECT_TRUE(platform.GetUi().displays[0].subList.empty());

    // Rebuilding the context brings back the start values.
    platform.GetContext()->pPlatformParameters->iCoreClock = 200;
    // InitContext overwrites the core clock of 200 written above with the start value 400.
    platform.InitContext();
    EXPECT_EQ(platform.GetContext()->pPlatformParameters->iCoreClock, 400);
}

class PlatformListTest : public ::testing::Test {
protected:
    // A platform block: one list entry, one default, then its own line.
    void Block(std::int32_t id, std::int32_t revision, const std::string& name,
               std::int32_t core = 400)
    {
        // Each block adds one kind-0 entry and a core-clock default before committing, so a test
        // can tell whether these statements reached a platform.
        list.AddSelectionList(0, {{2, name + " os"}});
        list.SetDefault("BW_PLATFORM_PARAMETERS.iCoreClock", core);
        list.CommitPlatform(id, revision, name);
    }
    PlatformList list;
};

// Every statement before CommitPlatform goes to the platform being built. Of two defaults for one
// field the later wins: 64 then 32 gives 32. Commit also writes id 15 into the context. An index
// past the last platform gives nullptr.
TEST_F(PlatformListTest, StatementsActOnThePlatformUnderConstruction)
{
    list.AddSelectionList(1, {{1, "Single Channel"}, {2, "Dual Channel"}});
    list.AddDisplay({4, "Integrated LVDS", {{9, "HDMI"}}});
    list.AddClocks({200, "200 Mhz", {{400, "400 MHz"}}});
    list.SetDefault("BW_PLATFORM_PARAMETERS.iCursorSize", 64);
    list.SetDefault("BW_PLATFORM_PARAMETERS.iCursorSize", 32);
    list.CommitPlatform(15, 0, "Q");
    ASSERT_EQ(list.Count(), 1u);
    PlatformInfo* p = list.GetPlatform(0);
    EXPECT_EQ(p->GetUi().selections[1].size(), 2u);
    EXPECT_EQ(p->GetUi().displays[0].subList[0].text, "HDMI");
    EXPECT_EQ(p->GetUi().clocks[0].value, 200);
    EXPECT_EQ(p->GetContext()->pPlatformParameters->iCursorSize, 32);
    EXPECT_EQ(p->GetContext()->pPlatformParameters->iPlatformId, 15);
    EXPECT_EQ(list.GetPlatform(1), nullptr);
}

TEST_F(PlatformListTest, ABlockWithIdOutsideTheRangeDisappears)
{
    struct Case {
        std::int32_t id, revision;
    } dropped[] = {{17, 0}, {16, 0}, {-1, 0}, {3, 1000}, {3, -1}};
    for (const Case& c : dropped) {
        Block(c.id, c.revision, "dropped", 200);
        EXPECT_EQ(list.Count(), 0u) << c.id << ":" << c.revision;
    }
    // The next block starts empty, with start values.
    list.CommitPlatform(3, 0, "next");
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.GetPlatform(0)->GetUi().selections[0].empty());
    // The core clock is back at 400 rather than the 200 each refused block set, so a refused
    // block's statements do not carry over to the next one.
    EXPECT_EQ(list.GetPlatform(0)->GetContext()->pPlatformParameters->iCoreClock, 400);
    EXPECT_EQ(list.GetPlatform(0)->GetName(), "next");
}

// Keys 15000, 15000 and 999. FindById returns the first committed of equal keys. It gives nullptr
// both for a key without a platform and for 17000, whose id is out of range.
TEST_F(PlatformListTest, FindByIdFindsTheFirstOfEqualKeys)
{
    Block(15, 0, "first", 300);
    Block(15, 0, "second", 200);
    Block(0, 999, "low", 100);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.FindById(15000)->GetName(), "first");
    EXPECT_EQ(list.FindById(15001), nullptr);
    EXPECT_EQ(list.FindById(999)->GetName(), "low");
    EXPECT_EQ(list.FindById(17000), nullptr);
}

} // namespace
