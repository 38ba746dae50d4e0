#pragma once
// The section header in the log: two blank lines, a row of 77 '#', then the title filled
// with '#' up to column 76 (a longer title is cut to 77 characters) and a blank line.

inline constexpr int SECTION_LINE_LENGTH = 77;

void log_section_header(const char* title);
