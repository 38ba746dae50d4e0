#pragma once
// The calculation context of one platform: the record the platform data's defaults and
// the pages write into, and from which the engine interface feeds the engine.

#include "bandwidth/engine/BwMode.h"

#include <cstdint>

// Bits of the component control word.
constexpr std::uint32_t BW_COMPONENT_PLATFORM = 0x1;
constexpr std::uint32_t BW_COMPONENT_LT = 0x2;
constexpr std::uint32_t BW_COMPONENT_3D = 0x4;
constexpr std::uint32_t BW_COMPONENT_VIDEO = 0x8;
constexpr std::uint32_t BW_COMPONENT_ISOCH = 0x10;

// Bit fields of iVideoControl.
constexpr std::uint32_t BW_VIDEO_SPRITE = 0x1;
constexpr std::uint32_t BW_VIDEO_OVERLAY = 0x2;
constexpr std::uint32_t BW_VIDEO_HWMC = 0x4;
constexpr std::uint32_t BW_VIDEO_HWSB = 0x10;
constexpr std::uint32_t BW_VIDEO_SPRITE_GEN_PASSES = 0x60;
constexpr std::uint32_t BW_VIDEO_COMMAND_QUEUES = 0x180;
constexpr std::uint32_t BW_VIDEO_FORMAT = 0x600;

// Display usage models (sBwDisplayUsageModel).
constexpr std::int32_t BW_USAGE_SINGLE = 0;
constexpr std::int32_t BW_USAGE_TWIN = 1;
constexpr std::int32_t BW_USAGE_CLONE = 2;
constexpr std::int32_t BW_USAGE_EXTENDED = 3;

// Plane A carries display 1, plane B display 2; plane C is settable but unread.
struct BW_DISPLAY_PARAMETERS {
    BW_MODE* pModePlaneA = nullptr;
    std::int32_t bPipeForPlaneA = 0;
    std::int32_t iPortForPlaneA = 0;
    BW_MODE* pModePlaneB = nullptr;
    std::int32_t bPipeForPlaneB = 0;
    std::int32_t iPortForPlaneB = 0;
    BW_MODE* pModePlaneC = nullptr;
    std::int32_t bPipeForPlaneC = 0;
    std::int32_t iPortForPlaneC = 0;
};

struct BW_VIDEO_PARAMETERS {
    std::int32_t iOverlayX = 0;
    std::int32_t iOverlayY = 0;
    std::int32_t iVideoSourceX = 0;
    std::int32_t iVideoSourceY = 0;
    std::int32_t iSubPictureSourceX = 0;
    std::int32_t iSubPictureSourceY = 0;
    std::int32_t iPipeForOverlay = 0;
    std::int32_t iVideoRRForOverlay = 0;
    std::int32_t iVideoRRForSprite = 0;
    // Two flags without a name of their own; the pages set both for one operating system.
    std::uint32_t bOsFlag1 = 0;
    std::uint32_t bOsFlag2 = 0;
    std::uint32_t iVideoControl = 0; // BW_VIDEO_* bit fields
};

struct BW_PLATFORM_PARAMETERS {
    std::int32_t iMemFrequency = 0; // MHz
    std::int32_t iMemChannels = 0;
    std::int32_t iCoreClock = 0; // graphics core clock, MHz
    std::int32_t dSingleChannelMemEfficiency = 0; // percent
    std::int32_t dDualChannelMemEfficiency = 0;   // percent
    std::int32_t iPixelClockPipeA = 0;
    std::int32_t iDoubleWideSupportedOnA = 0;
    std::int32_t iPixelClockPipeB = 0;
    std::int32_t iDoubleWideSupportedOnB = 0;
    std::int32_t bIsochSupported = 0;
    std::int32_t iIsochTimeslots = 0;
    std::int32_t bLTSupported = 0;
    std::int32_t bHWVLDSupported = 0;
    std::int32_t iCursorSize = 0;
    std::int32_t iPlatformId = 0;
    std::int32_t iOsIndex = 0;
};

struct BW_CONTEXT {
    std::uint32_t iComponentControl = 0; // BW_COMPONENT_* bits
    BW_DISPLAY_PARAMETERS* pDisplayParameters = nullptr;
    BW_VIDEO_PARAMETERS* pVideoParameters = nullptr;
    BW_PLATFORM_PARAMETERS* pPlatformParameters = nullptr;
    std::int32_t sBwDisplayUsageModel = 0;
};

// A context together with the records it refers to, built with the start values.
// Neither copied nor moved: the context's references point into it.
class BwContextBlock {
public:
    BwContextBlock();
    BwContextBlock(const BwContextBlock&) = delete;
    BwContextBlock& operator=(const BwContextBlock&) = delete;

    BW_CONTEXT& Context() { return context_; }
    const BW_CONTEXT& Context() const { return context_; }

private:
    BW_CONTEXT context_;
    BW_DISPLAY_PARAMETERS display_;
    BW_VIDEO_PARAMETERS video_;
    BW_PLATFORM_PARAMETERS platform_;
    BW_MODE modeA_;
    BW_MODE modeB_;
    BW_MODE modeC_;
};
