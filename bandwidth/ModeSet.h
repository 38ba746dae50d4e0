#pragma once
// Mode sets of the reports: the mode table a display type is shown with, and the mode set
// of two displays.

// The value for a display type that has no table; it ranks above every table flag.
constexpr int NO_MODE_TABLE = 0x10;

// The table flag of a display type: 1 and 7 non-RB (1); 2, 3 and 4 RB (2); 5 and 6 DTV (8);
// 8 to 11 HDMI(+RB) (4); any other type (12 is "no display") NO_MODE_TABLE.
int TableOfDisplayType(int displayType);

// The OR of two table flags; NO_MODE_TABLE in either contributes nothing.
int MakeModeSet(int first, int second);

// The number of set bits.
int CountBits(int flags);
