/*
 * Writes a section header to the log in two steps. The rule goes through log_write without
 * formatting. The title line, filled with '#', goes through LogPrint.
 */
#include "diagnostics/framework/SectionHeader.h"

#include "diagnostics/framework/Output.h"

#include <cstring>

void log_section_header(const char* title)
{
    char rule[2 + SECTION_LINE_LENGTH + 2];
    std::memcpy(rule, "\n\n", 2);
    std::memset(rule + 2, '#', SECTION_LINE_LENGTH);
    rule[2 + SECTION_LINE_LENGTH] = '\n';
    // 2 + 77 + 2 = 81 bytes: the newline sits at index 79 and the NUL at 80.
    rule[sizeof rule - 1] = '\0';
    // Without a log, or when the rule's write fails, the title line is not written either.
    if (!log_write(rule))
        return;

    char line[SECTION_LINE_LENGTH + 1];
    std::memset(line, '#', SECTION_LINE_LENGTH);
    line[SECTION_LINE_LENGTH] = '\0';
    if (title) {
        // strnlen limits the copy to 77 characters; the '#' past a shorter title stay in place.
        const std::size_t length = strnlen(title, SECTION_LINE_LENGTH);
        std::memcpy(line, title, length);
    }
    LogPrint("%s\n\n", line);
}
