#pragma once
// The two clock filters that both calculation pages apply to their lists of memory
// frequency (1004), graphics core clock (1008) and display core clock (1018): some
// platforms allow only some clocks together.

#include "bandwidth/engine/PlatformInfo.h"

#include "host/win/ComboBox.h"

#include <cstdint>

// Platform 7: whether a display core clock may go with memory m and graphics clock g.
bool DisplayClockAllowed(std::int32_t memory, std::int32_t graphics, std::int32_t displayClock);
// Platforms 7 and 9: whether a graphics clock may go with memory m (other platforms: all).
bool GraphicsClockAllowed(std::int32_t platformId, std::int32_t memory, std::int32_t graphicsClock);

// The lists and labels a filter works on.
struct ClockLists {
    CComboBox& memoryFrequency;
    CComboBox& graphicsClock;
    CComboBox& displayClock;
    CWnd* graphicsLabel;
    CWnd* displayLabel;
};

// Fills the display core clock list from the clocks entries of the chosen graphics clock
// (filtered for platform 7).
void FilterDisplayClocks(const PlatformInfo& platform, ClockLists& lists);
// Platforms 7 and 9: refills the graphics clock list with the clocks entries allowed for the
// chosen memory frequency. Then, for every platform, FilterDisplayClocks.
void FilterGraphicsClocks(const PlatformInfo& platform, ClockLists& lists);

// The decimal number at the start of the selected item's text (800 for "800 MHz (DDR2/3)"),
// 0 without a selection or digits.
std::int32_t LeadingNumberOfSelection(const CComboBox& list);
