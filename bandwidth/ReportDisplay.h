#pragma once
// One display of a report: its mode table, type, caption and matrix count.

#include "bandwidth/ModeSet.h"
#include "bandwidth/engine/BwMode.h"

#include <string>

// The display type used when no display is chosen.
constexpr int NO_DISPLAY_TYPE = 12;

struct ReportDisplay {
    const BW_MODE* table = nullptr; // first row of the mode table assigned, or none
    int tableFlag = NO_MODE_TABLE;  // the flag of that table
    int displayType = NO_DISPLAY_TYPE;
    std::string name;               // caption for the report headers
    int count = 0;                  // matrix rows (display 1) or columns (display 2)
};
