#pragma once
// The choice lists of one platform, in the order of the platform data; empty when the
// data gives none.

#include "bandwidth/engine/SelectionStruct.h"

#include <array>
#include <vector>

// Kinds of the plain choice lists.
constexpr int PLATFORM_LIST_OS = 0;          // osSupport
constexpr int PLATFORM_LIST_MEM_CHANNEL = 1; // memChannel
constexpr int PLATFORM_LIST_MEM_FREQ = 2;    // memFreq
constexpr int PLATFORM_LIST_GFX_SPEED = 3;   // gfxSpeed
constexpr int PLATFORM_LIST_ISOCH_SLOT = 4;  // isochSlot
constexpr int PLATFORM_LIST_COLOR = 5;       // color
constexpr int PLATFORM_LIST_KINDS = 6;

struct PlatformUi {
    std::array<std::vector<SELECTION_STRUCT>, PLATFORM_LIST_KINDS> selections;
    std::vector<DISPLAY_SELECTIONS> displays;
    std::vector<DISPLAY_SELECTIONS> clocks;
};
