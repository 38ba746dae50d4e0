#pragma once
// The help pages, shown on standard output after the title block: the normal page (-h,
// -?, and after an invalid option) and the debug page (-&). Before every 21st row the
// page waits for a key. HelpPageRows.cpp holds the rows.

#include <cstddef>
#include <span>

inline constexpr int HELP_PAGE_NORMAL = 0;
inline constexpr int HELP_PAGE_DEBUG = 1;
inline constexpr int HELP_ROWS_PER_SCREEN = 21;
inline constexpr std::size_t HELP_ROW_SIZE = 100; // a row of at most 99 characters
inline constexpr const char HELP_PAUSE[] = "Press any key to continue.";

// The rows of a page as written; rows 1 and 2 of the normal page hold a %s for the
// default INI and log file names.
std::span<const char* const> help_page_rows(int page);

// Shows page HELP_PAGE_NORMAL or HELP_PAGE_DEBUG (any other value shows the normal page).
void show_help(int page);
