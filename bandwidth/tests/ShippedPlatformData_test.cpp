// The shipped platform data: exactly one platform with its lists and defaults, in order.

#include "bandwidth/PlatformDataLoad.h"
#include "host/win/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reads the shipped file in binary mode so line endings reach the parser unchanged. A file that
// cannot be opened yields an empty string.
std::string ShippedText()
{
    std::ifstream in(std::string(KIT_SOURCE_DIR) + "/bandwidth/VymData.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Entries = std::vector<std::pair<std::string, std::int32_t>>;

// Flattens selection entries into text and value pairs in list order, so a whole list compares
// with one EXPECT_EQ and prints readably when it differs.
Entries Of(const std::vector<SELECTION_STRUCT>& list)
{
    Entries out;
    for (const SELECTION_STRUCT& s : list)
        out.emplace_back(s.text, s.value);
    return out;
}

// Checks everything the shipped text holds.
void ExpectShippedPlatformList(PlatformList& platforms)
{
    EXPECT_EQ(platforms.GetTitle(), "Vymcalc     Dunmere");
    EXPECT_EQ(platforms.GetVersion(), "6.0.4.1");
    // This ASSERT returns from the function, so the title and version above are checked even when
    // the platform count is wrong.
    ASSERT_EQ(platforms.Count(), 1u);
    PlatformInfo* p = platforms.GetPlatform(0);
    EXPECT_EQ(p->GetName(), "Quarn\xAE VQ48 Express Chipset");
    // Looking up by id finds the same object as index 0, and the next id finds nothing.
    EXPECT_EQ(platforms.FindById(15000), p);
    EXPECT_EQ(platforms.FindById(15001), nullptr);

    const PlatformUi& ui = p->GetUi();
    EXPECT_EQ(Of(ui.selections[PLATFORM_LIST_OS]), (Entries{{"Windows 7", 2}}));
    EXPECT_EQ(Of(ui.selections[PLATFORM_LIST_MEM_CHANNEL]), (Entries{{"Single Channel", 1}}));
    EXPECT_EQ(Of(ui.selections[PLATFORM_LIST_MEM_FREQ]), (Entries{{"800 MHz (DDR2/3)", 800}}));
    // Lists the data leaves out stay empty instead of receiving defaults.
    EXPECT_TRUE(ui.selections[PLATFORM_LIST_GFX_SPEED].empty());
    EXPECT_TRUE(ui.selections[PLATFORM_LIST_ISOCH_SLOT].empty());
    EXPECT_EQ(Of(ui.selections[PLATFORM_LIST_COLOR]), (Entries{{"32", 32}, {"16", 16}}));

    // Each graphics clock carries the display clocks it allows. Each display carries the displays
    // that may pair with it; here each one lists the other.
    ASSERT_EQ(ui.clocks.size(), 2u);
    EXPECT_EQ(ui.clocks[0].text, "200 Mhz");
    EXPECT_EQ(ui.clocks[0].value, 200);
    EXPECT_EQ(Of(ui.clocks[0].subList), (Entries{{"400 MHz", 400}}));
    EXPECT_EQ(ui.clocks[1].text, "400 Mhz");
    EXPECT_EQ(ui.clocks[1].value, 400);
    EXPECT_EQ(Of(ui.clocks[1].subList), (Entries{{"400 MHz", 400}}));
    ASSERT_EQ(ui.displays.size(), 2u);
    EXPECT_EQ(ui.displays[0].text, "Integrated LVDS");
    EXPECT_EQ(ui.displays[0].value, 4);
    EXPECT_EQ(Of(ui.displays[0].subList), (Entries{{"HDMI", 9}}));
    EXPECT_EQ(ui.displays[1].text, "HDMI");
    EXPECT_EQ(ui.displays[1].value, 9);
    EXPECT_EQ(Of(ui.displays[1].subList), (Entries{{"Integrated LVDS", 4}}));

    // The context holds the data's parameter values as parsed, before any page changes them.
    const BW_CONTEXT& c = *p->GetContext();
    const BW_PLATFORM_PARAMETERS& pp = *c.pPlatformParameters;
    // The memory efficiencies are whole numbers here, 65 for single channel and 60 for dual.
    EXPECT_EQ(pp.dSingleChannelMemEfficiency, 65);
    EXPECT_EQ(pp.dDualChannelMemEfficiency, 60);
    EXPECT_EQ(pp.iPixelClockPipeA, 83);
    EXPECT_EQ(pp.iDoubleWideSupportedOnA, 0);
    EXPECT_EQ(pp.iPixelClockPipeB, 165);
    EXPECT_EQ(pp.iDoubleWideSupportedOnB, 0);
    EXPECT_EQ(pp.bIsochSupported, 1);
    EXPECT_EQ(pp.iIsochTimeslots, 10);
    EXPECT_EQ(pp.bLTSupported, 0);
    EXPECT_EQ(pp.bHWVLDSupported, 1);
    EXPECT_EQ(pp.iCursorSize, 64);
    EXPECT_EQ(pp.iPlatformId, 15);
    EXPECT_EQ(pp.iCoreClock, 400); // start value, no default
    EXPECT_EQ(c.pDisplayParameters->bPipeForPlaneA, 0);
    EXPECT_EQ(c.pDisplayParameters->bPipeForPlaneB, 1);
    // The component control holds 0x1F, meaning the five lowest bits are set.
    EXPECT_EQ(c.iComponentControl, 0x1Fu);
}

TEST(ShippedPlatformData, TheSourceTextParsesIntoOnePlatform)
{
    ScopedMessageBoxAnswerer answers([](const MessageBoxRecord&) { return IDOK; });
    PlatformList platforms;
    // The source text is parsed directly, not through the resources, so the file itself is
    // checked. It must parse without any box.
    ASSERT_TRUE(ParsePlatformData(platforms, ShippedText()));
    EXPECT_TRUE(answers.Boxes().empty());
    ExpectShippedPlatformList(platforms);
}

} // namespace
