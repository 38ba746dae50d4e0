// The 60 names of the context's settable fields and the word and bits each names.

#include "bandwidth/engine/BwContextFieldMap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Every settable field is one 32-bit word, signed or unsigned; the map writes its bits.
template <typename T>
std::uint32_t* Word(T& field)
{
    // The assert keeps the reinterpreted word exactly the field's size. A signed field receives
    // two's complement bits, so -1 is stored as 0xFFFFFFFF.
    static_assert(sizeof(T) == sizeof(std::uint32_t));
    return reinterpret_cast<std::uint32_t*>(&field);
}

// The word is found by a function rather than stored as an address, because it depends on the
// context passed and, for nested fields, on where that context's record pointers point at call
// time.
struct FieldEntry {
    const char* name;
    std::uint32_t* (*word)(BW_CONTEXT&);
    unsigned shift; // position of the field's lowest bit
    unsigned width; // 32 for a plain field
};

// Binds c to the lambda's parameter. The lambda captures nothing, so it converts to the entry's
// function pointer.
#define FIELD(name, expr, shift, width) \
    {name, [](BW_CONTEXT& c) { return Word(expr); }, shift, width}

// Names are matched exactly, and the first match wins. Nested entries follow pDisplayParameters,
// pVideoParameters, pPlatformParameters and the plane mode pointers, so those must all be set (as
// BwContextBlock sets them). The bit entries line up with the BW_VIDEO_* masks: passes at shift 5
// and width 2 is 0x60, queues at 7 is 0x180, and format at 9 is 0x600.
const FieldEntry kFields[] = {
    FIELD("BW_COMPONENT_CONTROL.bPlatform", c.iComponentControl, 0, 1),
    FIELD("BW_COMPONENT_CONTROL.bLT", c.iComponentControl, 1, 1),
    FIELD("BW_COMPONENT_CONTROL.b3d", c.iComponentControl, 2, 1),
    FIELD("BW_COMPONENT_CONTROL.bVideo", c.iComponentControl, 3, 1),
    FIELD("BW_COMPONENT_CONTROL.bIsoch", c.iComponentControl, 4, 1),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.HActive", c.pDisplayParameters->pModePlaneA->HActive, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.VActive", c.pDisplayParameters->pModePlaneA->VActive, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.HTotal", c.pDisplayParameters->pModePlaneA->HTotal, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.VTotal", c.pDisplayParameters->pModePlaneA->VTotal, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.RR", c.pDisplayParameters->pModePlaneA->RR, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.DotClock", c.pDisplayParameters->pModePlaneA->DotClock, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneA.iBpp", c.pDisplayParameters->pModePlaneA->iBpp, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.bPipeForPlaneA", c.pDisplayParameters->bPipeForPlaneA, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.HActive", c.pDisplayParameters->pModePlaneB->HActive, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.VActive", c.pDisplayParameters->pModePlaneB->VActive, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.HTotal", c.pDisplayParameters->pModePlaneB->HTotal, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.VTotal", c.pDisplayParameters->pModePlaneB->VTotal, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.RR", c.pDisplayParameters->pModePlaneB->RR, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.DotClock", c.pDisplayParameters->pModePlaneB->DotClock, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneB.iBpp", c.pDisplayParameters->pModePlaneB->iBpp, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.bPipeForPlaneB", c.pDisplayParameters->bPipeForPlaneB, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.HActive", c.pDisplayParameters->pModePlaneC->HActive, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.VActive", c.pDisplayParameters->pModePlaneC->VActive, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.HTotal", c.pDisplayParameters->pModePlaneC->HTotal, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.VTotal", c.pDisplayParameters->pModePlaneC->VTotal, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.RR", c.pDisplayParameters->pModePlaneC->RR, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.DotClock", c.pDisplayParameters->pModePlaneC->DotClock, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.pModePlaneC.iBpp", c.pDisplayParameters->pModePlaneC->iBpp, 0, 32),
    FIELD("BW_DISPLAY_PARAMETERS.bPipeForPlaneC", c.pDisplayParameters->bPipeForPlaneC, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iOverlayX", c.pVideoParameters->iOverlayX, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iOverlayY", c.pVideoParameters->iOverlayY, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iVideoSourceX", c.pVideoParameters->iVideoSourceX, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iVideoSourceY", c.pVideoParameters->iVideoSourceY, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iSubPictureSourceX", c.pVideoParameters->iSubPictureSourceX, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iSubPictureSourceY", c.pVideoParameters->iSubPictureSourceY, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iPipeForOverlay", c.pVideoParameters->iPipeForOverlay, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iVideoRRForOverlay", c.pVideoParameters->iVideoRRForOverlay, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iVideoRRForSprite", c.pVideoParameters->iVideoRRForSprite, 0, 32),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bSprite", c.pVideoParameters->iVideoControl, 0, 1),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bOverlay", c.pVideoParameters->iVideoControl, 1, 1),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bHWMC", c.pVideoParameters->iVideoControl, 2, 1),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bHWSB", c.pVideoParameters->iVideoControl, 4, 1),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bSpriteGenPasses", c.pVideoParameters->iVideoControl, 5, 2),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bCommandQueues", c.pVideoParameters->iVideoControl, 7, 2),
    FIELD("BW_VIDEO_PARAMETERS.iVideoControl.bVideoFormat", c.pVideoParameters->iVideoControl, 9, 2),
    FIELD("BW_PLATFORM_PARAMETERS.iMemFrequency", c.pPlatformParameters->iMemFrequency, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iMemChannels", c.pPlatformParameters->iMemChannels, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iCoreClock", c.pPlatformParameters->iCoreClock, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.dSingleChannelMemEfficiency", c.pPlatformParameters->dSingleChannelMemEfficiency, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.dDualChannelMemEfficiency", c.pPlatformParameters->dDualChannelMemEfficiency, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iPixelClockPipeA", c.pPlatformParameters->iPixelClockPipeA, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iDoubleWideSupportedOnA", c.pPlatformParameters->iDoubleWideSupportedOnA, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iPixelClockPipeB", c.pPlatformParameters->iPixelClockPipeB, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iDoubleWideSupportedOnB", c.pPlatformParameters->iDoubleWideSupportedOnB, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.bIsochSupported", c.pPlatformParameters->bIsochSupported, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iIsochTimeslots", c.pPlatformParameters->iIsochTimeslots, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.bLTSupported", c.pPlatformParameters->bLTSupported, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.bHWVLDSupported", c.pPlatformParameters->bHWVLDSupported, 0, 32),
    FIELD("BW_PLATFORM_PARAMETERS.iCursorSize", c.pPlatformParameters->iCursorSize, 0, 32),
    FIELD("sBwDisplayUsageModel", c.sBwDisplayUsageModel, 0, 32),
};

#undef FIELD

// The value truncated toward zero through a 64-bit integer (NaN reads as 0, a value
// beyond the 64-bit range as its nearest end), keeping the low 32 bits.
std::uint32_t LowWord(double value)
{
    // The clamps keep the double-to-integer conversion in range, which C++ otherwise leaves
    // undefined. For example, 3.9 gives 3, -1.5 gives -1 and then 0xFFFFFFFF, and 4294967301.0
    // gives 5.
    std::int64_t integer = 0;
    if (std::isnan(value))
        integer = 0;
    else if (value >= 9223372036854775807.0)
        integer = INT64_MAX;
    else if (value <= -9223372036854775808.0)
        integer = INT64_MIN;
    else
        integer = static_cast<std::int64_t>(value);
    // Going through uint64 makes the narrowing a defined modular conversion that keeps the low 32
    // bits.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(integer));
}

} // namespace

extern const std::size_t BW_CONTEXT_FIELD_COUNT = std::size(kFields);

// Returns false for a null or unknown name and leaves the context unchanged. It returns true once
// the field has been written.
bool BwSetContextField(BW_CONTEXT& context, const char* name, double value)
{
    if (name == nullptr)
        return false;
    for (const FieldEntry& field : kFields) {
        if (std::strcmp(field.name, name) != 0)
            continue;
        std::uint32_t* word = field.word(context);
        const std::uint32_t integer = LowWord(value);
        // A plain field is replaced whole by the low word.
        if (field.width >= 32) {
            *word = integer;
        } else {
            // Only the field's bits change. For example, bSpriteGenPasses has width 2 and shift 5,
            // so the mask is 0x60; a value of 6 shifts to 0xC0, is masked to 0x40, and stores 2,
            // which is the value modulo 4. A negative value sets every bit of the field, so -1
            // stores 3 there.
            const std::uint32_t mask = ((1u << field.width) - 1u) << field.shift;
            *word = (*word & ~mask) | ((integer << field.shift) & mask);
        }
        return true;
    }
    return false;
}
