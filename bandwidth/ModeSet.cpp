/*
 * Maps display types to mode-table flags and ORs two into a mode set, whose bit count picks the
 * engine fill a report uses.
 */
#include "bandwidth/ModeSet.h"

#include "bandwidth/engine/BwMode.h"

#include <bit>

int TableOfDisplayType(int displayType)
{
    switch (displayType) {
    case 1:
    case 7:
        return BW_MODES_NON_RB;
    case 2:
    case 3:
    case 4:
        return BW_MODES_RB;
    case 5:
    case 6:
        return BW_MODES_DTV;
    case 8:
    case 9:
    case 10:
    case 11:
        return BW_MODES_HDMI;
    default:
        return NO_MODE_TABLE;
    }
}

int MakeModeSet(int first, int second)
{
    // Types 1 and 8 give 5; types 1 and 12 give 1.
    int set = 0;
    if (first != NO_MODE_TABLE)
        set |= first;
    if (second != NO_MODE_TABLE)
        set |= second;
    return set;
}

int CountBits(int flags)
{
    return std::popcount(static_cast<unsigned>(flags));
}
