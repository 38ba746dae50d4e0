/*
 * Narrows the clock drop-down lists to the combinations some platforms permit.
 * FilterGraphicsClocks refills the graphics clock list on the two filtered platforms, then always
 * calls FilterDisplayClocks, which rebuilds the display clock list from the chosen graphics
 * clock's sub-list. The memory frequency is read from the leading number of its item text, and the
 * graphics clock from its item data.
 */
#include "bandwidth/ClockFilters.h"

#include "bandwidth/ComboFill.h"
#include "bandwidth/engine/PlatformIds.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {
bool OneOf(std::int32_t value, std::initializer_list<std::int32_t> allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// The memory and graphics clocks as one key.
constexpr std::int64_t Pair(std::int64_t memory, std::int64_t graphics) { return memory * 65536 + graphics; }
} // namespace

bool DisplayClockAllowed(std::int32_t memory, std::int32_t graphics, std::int32_t displayClock)
{
    // Pair puts memory in the high part, so Pair(533, 250) is 533*65536+250 = 34930938. Keys stay
    // distinct while the graphics clock is below 65536, and constexpr lets them serve as case
    // labels.
    switch (Pair(memory, graphics)) {
    case Pair(667, 400):
    case Pair(533, 400): return displayClock == 320;
    case Pair(667, 250):
    case Pair(533, 250):
    case Pair(400, 200):
    case Pair(400, 250): return displayClock == 200;
    case Pair(400, 133):
    case Pair(400, 166):
    case Pair(533, 133):
    case Pair(533, 166): return OneOf(displayClock, {200, 133});
    // Pairs not listed, such as memory 667 with graphics 166, allow all three display clocks.
    default: return OneOf(displayClock, {320, 200, 133});
    }
}

bool GraphicsClockAllowed(std::int32_t platformId, std::int32_t memory, std::int32_t graphicsClock)
{
    if (platformId == ClockFilteredPlatform) {
        if (memory == 400)
            return OneOf(graphicsClock, {133, 166, 250});
        if (memory == 667)
            return OneOf(graphicsClock, {250, 400});
        return OneOf(graphicsClock, {133, 166, 250, 400});
    }
    if (platformId == GraphicsClockFilteredPlatform) {
        if (memory == 533)
            return OneOf(graphicsClock, {267, 320, 333, 400, 457, 500, 533});
        return OneOf(graphicsClock, {320, 333, 400, 457, 500, 533});
    }
    return true;
}

std::int32_t LeadingNumberOfSelection(const CComboBox& list)
{
    const int selection = list.GetCurSel();
    if (selection < 0)
        return 0;
    std::string text;
    list.GetLBText(selection, text);
    std::int64_t value = 0;
    // Digits accumulate until the first non-digit and saturate at INT32_MAX, so a long digit run
    // cannot overflow; text that starts with a non-digit gives 0.
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<std::int32_t>(value);
}

void FilterDisplayClocks(const PlatformInfo& platform, ClockLists& lists)
{
    const std::int32_t graphics = SelectedValue(lists.graphicsClock);
    const std::int32_t memory = LeadingNumberOfSelection(lists.memoryFrequency);
    const std::int32_t id = platform.GetId(0);
    // The list is emptied before the search, so when no clocks entry matches the graphics clock,
    // or its sub-list is empty, the list stays empty and is not shown.
    lists.displayClock.ResetContent();
    for (const DISPLAY_SELECTIONS& clocks : platform.GetUi().clocks) {
        if (clocks.value != graphics || clocks.subList.empty())
            continue;
        for (const SELECTION_STRUCT& entry : clocks.subList)
            if (id != ClockFilteredPlatform || DisplayClockAllowed(memory, graphics, entry.value))
                AddEntry(lists.displayClock, entry);
        ShowList(lists.displayClock, lists.displayLabel);
    }
}

void FilterGraphicsClocks(const PlatformInfo& platform, ClockLists& lists)
{
    const std::int32_t id = platform.GetId(0);
    // Only these two platforms rebuild the graphics list; ShowList then selects item 0, so the
    // display filter below reads that new selection.
    if (id == ClockFilteredPlatform || id == GraphicsClockFilteredPlatform) {
        const std::int32_t memory = LeadingNumberOfSelection(lists.memoryFrequency);
        lists.graphicsClock.ResetContent();
        for (const DISPLAY_SELECTIONS& clocks : platform.GetUi().clocks)
            if (GraphicsClockAllowed(id, memory, clocks.value))
                AddEntry(lists.graphicsClock, SELECTION_STRUCT{clocks.value, clocks.text});
        ShowList(lists.graphicsClock, lists.graphicsLabel);
    }
    FilterDisplayClocks(platform, lists);
}
