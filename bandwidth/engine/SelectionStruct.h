#pragma once
// Entries of a platform's choice lists.

#include <cstdint>
#include <string>
#include <vector>

// One entry of a choice list.
struct SELECTION_STRUCT {
    std::int32_t value = 0;
    std::string text;
};

// One entry of a display or clocks list, with its own ordered sub-list.
struct DISPLAY_SELECTIONS {
    std::int32_t value = 0;
    std::string text;
    std::vector<SELECTION_STRUCT> subList;
};
