// The context's start values, the name map and the display ports.

#include "bandwidth/engine/BwContextFieldMap.h"
#include "bandwidth/engine/DisplayPort.h"
#include "bandwidth/engine/PlatformInfo.h"
#include "host/win/MessageBox.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

// A fresh BwContextBlock must already own display, video and platform records and three zeroed
// mode records, so callers can write through every pointer without allocating.
TEST(BwContext, StartValues)
{
    BwContextBlock block;
    const BW_CONTEXT& c = block.Context();
    // 0x1F sets the five low bits; the bit tests below clear bLT (0x2) and bIsoch (0x10) from it.
    EXPECT_EQ(c.iComponentControl, 0x1Fu);
    EXPECT_EQ(c.sBwDisplayUsageModel, 3);
    const BW_DISPLAY_PARAMETERS& d = *c.pDisplayParameters;
    EXPECT_EQ(d.bPipeForPlaneA, 0);
    EXPECT_EQ(d.bPipeForPlaneB, 1);
    // Plane A starts on port 0, while the pipes of planes A and B start as 0 and 1.
    EXPECT_EQ(d.iPortForPlaneA, 0);
    ASSERT_NE(d.pModePlaneA, nullptr);
    ASSERT_NE(d.pModePlaneB, nullptr);
    ASSERT_NE(d.pModePlaneC, nullptr);
    EXPECT_EQ(d.pModePlaneA->HActive, 0u);
    const BW_VIDEO_PARAMETERS& v = *c.pVideoParameters;
    // Video and sub-picture sources both start at 720 by 480, and both video refresh rates at 60.
    EXPECT_EQ(v.iVideoSourceX, 720);
    EXPECT_EQ(v.iVideoSourceY, 480);
    EXPECT_EQ(v.iSubPictureSourceX, 720);
    EXPECT_EQ(v.iSubPictureSourceY, 480);
    EXPECT_EQ(v.iOverlayX, 0);
    EXPECT_EQ(v.iPipeForOverlay, 0);
    EXPECT_EQ(v.iVideoRRForOverlay, 60);
    EXPECT_EQ(v.iVideoRRForSprite, 60);
    EXPECT_EQ(v.bOsFlag1, 1u);
    EXPECT_EQ(v.bOsFlag2, 1u);
    // Sprite 0, overlay 1, HWMC 1, HWSB 1, passes 3, queues 1, format 3.
    EXPECT_EQ(v.iVideoControl, 0x2u | 0x4u | 0x10u | 0x60u | 0x80u | 0x600u);
    const BW_PLATFORM_PARAMETERS& p = *c.pPlatformParameters;
    // The core clock starts at 400, the same value InitPortAssignment gives a port assignment.
    EXPECT_EQ(p.iCoreClock, 400);
    EXPECT_EQ(p.iMemFrequency, 0);
    EXPECT_EQ(p.iPlatformId, 0);
}

// The names that the platform data may set, one for each field of the map.
constexpr const char* kFieldNames[] = {
    "BW_COMPONENT_CONTROL.bPlatform",
    "BW_COMPONENT_CONTROL.bLT",
    "BW_COMPONENT_CONTROL.b3d",
    "BW_COMPONENT_CONTROL.bVideo",
    "BW_COMPONENT_CONTROL.bIsoch",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.HActive",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.VActive",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.HTotal",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.VTotal",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.RR",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.DotClock",
    "BW_DISPLAY_PARAMETERS.pModePlaneA.iBpp",
    "BW_DISPLAY_PARAMETERS.bPipeForPlaneA",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.HActive",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.VActive",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.HTotal",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.VTotal",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.RR",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.DotClock",
    "BW_DISPLAY_PARAMETERS.pModePlaneB.iBpp",
    "BW_DISPLAY_PARAMETERS.bPipeForPlaneB",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.HActive",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.VActive",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.HTotal",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.VTotal",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.RR",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.DotClock",
    "BW_DISPLAY_PARAMETERS.pModePlaneC.iBpp",
    "BW_DISPLAY_PARAMETERS.bPipeForPlaneC",
    "BW_VIDEO_PARAMETERS.iOverlayX",
    "BW_VIDEO_PARAMETERS.iOverlayY",
    "BW_VIDEO_PARAMETERS.iVideoSourceX",
    "BW_VIDEO_PARAMETERS.iVideoSourceY",
    "BW_VIDEO_PARAMETERS.iSubPictureSourceX",
    "BW_VIDEO_PARAMETERS.iSubPictureSourceY",
    "BW_VIDEO_PARAMETERS.iPipeForOverlay",
    "BW_VIDEO_PARAMETERS.iVideoRRForOverlay",
    "BW_VIDEO_PARAMETERS.iVideoRRForSprite",
    "BW_VIDEO_PARAMETERS.iVideoControl.bSprite",
    "BW_VIDEO_PARAMETERS.iVideoControl.bOverlay",
    "BW_VIDEO_PARAMETERS.iVideoControl.bHWMC",
    "BW_VIDEO_PARAMETERS.iVideoControl.bHWSB",
    "BW_VIDEO_PARAMETERS.iVideoControl.bSpriteGenPasses",
    "BW_VIDEO_PARAMETERS.iVideoControl.bCommandQueues",
    "BW_VIDEO_PARAMETERS.iVideoControl.bVideoFormat",
    "BW_PLATFORM_PARAMETERS.iMemFrequency",
    "BW_PLATFORM_PARAMETERS.iMemChannels",
    "BW_PLATFORM_PARAMETERS.iCoreClock",
    "BW_PLATFORM_PARAMETERS.dSingleChannelMemEfficiency",
    "BW_PLATFORM_PARAMETERS.dDualChannelMemEfficiency",
    "BW_PLATFORM_PARAMETERS.iPixelClockPipeA",
    "BW_PLATFORM_PARAMETERS.iDoubleWideSupportedOnA",
    "BW_PLATFORM_PARAMETERS.iPixelClockPipeB",
    "BW_PLATFORM_PARAMETERS.iDoubleWideSupportedOnB",
    "BW_PLATFORM_PARAMETERS.bIsochSupported",
    "BW_PLATFORM_PARAMETERS.iIsochTimeslots",
    "BW_PLATFORM_PARAMETERS.bLTSupported",
    "BW_PLATFORM_PARAMETERS.bHWVLDSupported",
    "BW_PLATFORM_PARAMETERS.iCursorSize",
    "sBwDisplayUsageModel",
};

// Each name gets a fresh block, so a name accepted earlier cannot affect the next one; the set's
// size of 60 shows the table holds no duplicate.
TEST(BwContextFieldMap, TakesEachOfItsSixtyNames)
{
    // The map holds as many names as there are here, and takes every one of them: it holds
    // these and no other.
    const std::set<std::string> names(std::begin(kFieldNames), std::end(kFieldNames));
    EXPECT_EQ(names.size(), 60u);
    EXPECT_EQ(std::size(kFieldNames), BW_CONTEXT_FIELD_COUNT);
    for (const char* name : kFieldNames) {
        BwContextBlock block;
        EXPECT_TRUE(BwSetContextField(block.Context(), name, 1)) << name;
    }
}

// Each case starts from a fresh block, so every expected word is a start value with one field
// changed: iComponentControl starts at 0x1F and iVideoControl at 0x6F6.
TEST(BwContextFieldMap, SetsFieldsAndBitFields)
{
    // Bit fields keep only the value's low bits: bLT 3 leaves 0x1F, bLT 2 clears bit 0x2 to give
    // 0x1D, and bSpriteGenPasses 1 replaces field 0x60 with 0x20, turning 0x6F6 into 0x6B6.
    struct Case {
        const char* name;
        double value;
        std::uint32_t (*read)(const BW_CONTEXT&);
        // bVideoFormat 4 has no bit inside field 0x600, so that field clears and 0x6F6 becomes
        // 0x0F6; bCommandQueues 2 moves its field from 0x80 to 0x100, giving 0x776.
        std::uint32_t expected;
    } cases[] = {
        {"BW_COMPONENT_CONTROL.bLT", 3, [](const BW_CONTEXT& c) { return c.iComponentControl; },
         0x1F},
        {"BW_COMPONENT_CONTROL.bLT", 2, [](const BW_CONTEXT& c) { return c.iComponentControl; },
         0x1D},
        {"BW_COMPONENT_CONTROL.bIsoch", 0,
         [](const BW_CONTEXT& c) { return c.iComponentControl; }, 0x0F},
        {"BW_VIDEO_PARAMETERS.iVideoControl.bSpriteGenPasses", 7,
         [](const BW_CONTEXT& c) { return c.pVideoParameters->iVideoControl; }, 0x6F6},
        {"BW_VIDEO_PARAMETERS.iVideoControl.bSpriteGenPasses", 1,
         [](const BW_CONTEXT& c) { return c.pVideoParameters->iVideoControl; }, 0x6B6},
        {"BW_VIDEO_PARAMETERS.iVideoControl.bSprite", 1,
         [](const BW_CONTEXT& c) { return c.pVideoParameters->iVideoControl; }, 0x6F7},
        {"BW_VIDEO_PARAMETERS.iVideoControl.bVideoFormat", 4,
         [](const BW_CONTEXT& c) { return c.pVideoParameters->iVideoControl; }, 0x0F6},
        {"BW_VIDEO_PARAMETERS.iVideoControl.bCommandQueues", 2,
         [](const BW_CONTEXT& c) { return c.pVideoParameters->iVideoControl; }, 0x776},
        {"BW_PLATFORM_PARAMETERS.iCursorSize", 4294967295.0,
         [](const BW_CONTEXT& c) {
             // 4294967295.0 is beyond the int32 range, yet it lands as the word 0xFFFFFFFF.
             return static_cast<std::uint32_t>(c.pPlatformParameters->iCursorSize);
         },
         0xFFFFFFFF},
        {"BW_PLATFORM_PARAMETERS.iMemFrequency", 800.9,
         [](const BW_CONTEXT& c) {
             // The fraction is dropped: 800.9 is stored as 800.
             return static_cast<std::uint32_t>(c.pPlatformParameters->iMemFrequency);
         },
         800},
        {"BW_PLATFORM_PARAMETERS.iMemChannels", 4294967298.0,
         [](const BW_CONTEXT& c) {
             // 4294967298.0 is 2^32 + 2 and wraps to 2, so large values keep only their low 32
             // bits.
             return static_cast<std::uint32_t>(c.pPlatformParameters->iMemChannels);
         },
         2},
        {"BW_DISPLAY_PARAMETERS.pModePlaneB.DotClock", 148,
         [](const BW_CONTEXT& c) { return c.pDisplayParameters->pModePlaneB->DotClock; }, 148},
        {"BW_DISPLAY_PARAMETERS.pModePlaneC.iBpp", 2,
         [](const BW_CONTEXT& c) { return c.pDisplayParameters->pModePlaneC->iBpp; }, 2},
        {"BW_DISPLAY_PARAMETERS.bPipeForPlaneB", 7,
         [](const BW_CONTEXT& c) {
             // Unlike the iVideoControl sub-fields, bPipeForPlaneB takes the whole value, so 7
             // stays 7.
             return static_cast<std::uint32_t>(c.pDisplayParameters->bPipeForPlaneB);
         },
         7},
        {"sBwDisplayUsageModel", 1,
         [](const BW_CONTEXT& c) { return static_cast<std::uint32_t>(c.sBwDisplayUsageModel); },
         1},
    };
    for (const Case& c : cases) {
        BwContextBlock block;
        // ASSERT stops the test at the first rejected name, because reading the field after that
        // would prove nothing.
        ASSERT_TRUE(BwSetContextField(block.Context(), c.name, c.value)) << c.name;
        EXPECT_EQ(c.read(block.Context()), c.expected) << c.name << " = " << c.value;
    }
}

TEST(BwContextFieldMap, EveryNameReachesItsOwnWord)
{
    // Two contexts given each name with values whose low bits differ end up differing in
    // exactly one word of their records.
    for (const char* name : kFieldNames) {
        BwContextBlock block;
        BwContextBlock reference;
        // 12345 is odd and 12346 even, so even a one-bit field gets two different values; 12345 &
        // 3 is 1 and 12346 & 3 is 2, so the two-bit fields differ as well.
        ASSERT_TRUE(BwSetContextField(block.Context(), name, 12345.0));
        ASSERT_TRUE(BwSetContextField(reference.Context(), name, 12346.0));
        // Gathers the component and usage words, the three mode records, the three pipe words and
        // the video and platform records as 32-bit words, in the same order for both blocks, so
        // index k compares the same word; bytes / 4 drops any trailing partial word.
        auto words = [](BwContextBlock& b, std::vector<std::uint32_t>& out) {
            BW_CONTEXT& c = b.Context();
            auto add = [&out](const void* p, std::size_t bytes) {
                const auto* w = static_cast<const std::uint32_t*>(p);
                for (std::size_t k = 0; k < bytes / 4; ++k)
                    out.push_back(w[k]);
            };
            add(&c.iComponentControl, 4);
            add(&c.sBwDisplayUsageModel, 4);
            add(c.pDisplayParameters->pModePlaneA, sizeof(BW_MODE));
            add(c.pDisplayParameters->pModePlaneB, sizeof(BW_MODE));
            add(c.pDisplayParameters->pModePlaneC, sizeof(BW_MODE));
            add(&c.pDisplayParameters->bPipeForPlaneA, 4);
            add(&c.pDisplayParameters->bPipeForPlaneB, 4);
            add(&c.pDisplayParameters->bPipeForPlaneC, 4);
            add(c.pVideoParameters, sizeof(BW_VIDEO_PARAMETERS));
            add(c.pPlatformParameters, sizeof(BW_PLATFORM_PARAMETERS));
        };
        std::vector<std::uint32_t> changed;
        std::vector<std::uint32_t> original;
        words(block, changed);
        words(reference, original);
        int differing = 0;
        for (std::size_t k = 0; k < changed.size(); ++k)
            differing += changed[k] != original[k];
        // Zero would mean the name wrote outside the gathered words or stored both values alike,
        // and two or more would mean it touched another field too.
        EXPECT_EQ(differing, 1) << name;
    }
}

TEST(BwContextFieldMap, UnknownOrMiscasedNameChangesNothingAndSaysSo)
{
    // Every box is recorded and answered with IDOK, so the failures can be checked without a
    // dialog appearing.
    ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDOK; });
    // Id 15 is passed to the constructor, yet iPlatformId reads 0 below, because the constructor
    // does not write the id into the context.
    PlatformInfo platform(15, 0, "P");
    // Names must match exactly: a lowercase record name and a trailing space are both rejected,
    // and iPlatformId is not in the map at all.
    platform.SetContextField("bw_platform_parameters.iCoreClock", 200);
    platform.SetContextField("BW_PLATFORM_PARAMETERS.iCoreClock ", 200);
    platform.SetContextField("BW_PLATFORM_PARAMETERS.iPlatformId", 3);
    EXPECT_EQ(platform.GetContext()->pPlatformParameters->iCoreClock, 400);
    EXPECT_EQ(platform.GetContext()->pPlatformParameters->iPlatformId, 0);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "'bw_platform_parameters.iCoreClock' is not a member of BW_CONTEXT");
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    // Masking with 0xF0 keeps the icon bits of the style and leaves out MB_OK.
    EXPECT_EQ(boxes.Boxes()[0].style & 0xF0u, MB_ICONWARNING);
    EXPECT_EQ(boxes.Boxes()[2].text,
              "'BW_PLATFORM_PARAMETERS.iPlatformId' is not a member of BW_CONTEXT");

    // A correct name then changes the field and adds no box.
    platform.SetContextField("BW_PLATFORM_PARAMETERS.iCoreClock", 200);
    EXPECT_EQ(platform.GetContext()->pPlatformParameters->iCoreClock, 200);
    EXPECT_EQ(boxes.Boxes().size(), 3u);
}

// Only type 6 gets two different ports, 1 from PortFromDisplayType and 3 from InitPortAssignment;
// types 0, -1 and 12 fall to port 8 in both.
TEST(DisplayPort, PortsOfTheDisplayTypes)
{
    struct Case {
        std::int32_t type, fromType, initial;
    } cases[] = {
        {1, 2, 2}, {2, 1, 1}, {3, 1, 1}, {4, 4, 4}, {5, 3, 3}, {6, 1, 3}, {7, 1, 1},
        {8, 1, 1}, {9, 5, 5}, {10, 6, 6}, {11, 7, 7}, {12, 8, 8}, {0, 8, 8}, {-1, 8, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortFromDisplayType(c.type), c.fromType) << c.type;
        // Only iDisplayType is set and the other fields start at 0, so the expected values show
        // what InitPortAssignment writes.
        BW_PORT_ASSIGNMENT a{static_cast<std::uint32_t>(c.type), 0, 0, 0, 0};
        InitPortAssignment(a);
        EXPECT_EQ(a.iPort, static_cast<std::uint32_t>(c.initial)) << c.type;
        // The test expects BW_NOT_ASSIGNED to be 127 for both pipe and plane.
        EXPECT_EQ(a.iPipe, 127u);
        EXPECT_EQ(a.iPlane, 127u);
        EXPECT_EQ(a.iCoreClock, 400u);
        EXPECT_EQ(a.iDisplayType, static_cast<std::uint32_t>(c.type));
    }
}

TEST(DisplayPort, SetDisplayPortByPlatform)
{
    // Platforms 4 and 6 get ports 2 and 1 whatever the type and which; which 0 picks plane B just
    // as 2 does, and ids 3, 16 and -4 are rejected.
    struct Case {
        std::int32_t platformId, type, which;
        bool ok;
        std::int32_t portA, portB;
    } cases[] = {
        {6, 9, 1, true, 2, 1}, {4, 11, 2, true, 2, 1}, {15, 9, 1, true, 5, -1},
        {15, 4, 2, true, -1, 4}, {5, 1, 0, true, -1, 2}, {3, 9, 1, false, -1, -1},
        {16, 9, 1, false, -1, -1}, {-4, 9, 1, false, -1, -1},
    };
    for (const Case& c : cases) {
        BwContextBlock block;
        BW_CONTEXT& context = block.Context();
        context.pPlatformParameters->iPlatformId = c.platformId;
        // Both ports start at -1, so an untouched port shows: a false result leaves both at -1,
        // and a per-plane setting changes only one of them.
        context.pDisplayParameters->iPortForPlaneA = -1;
        context.pDisplayParameters->iPortForPlaneB = -1;
        EXPECT_EQ(SetDisplayPort(context, c.type, c.which), c.ok) << c.platformId;
        EXPECT_EQ(context.pDisplayParameters->iPortForPlaneA, c.portA) << c.platformId;
        EXPECT_EQ(context.pDisplayParameters->iPortForPlaneB, c.portB) << c.platformId;
    }
}

} // namespace
