/*
 * Prints a help page after the title block, pausing for a key between screens. On the normal page,
 * rows 1 and 2 are filled with the default INI and log file names.
 */
#include "diagnostics/framework/HelpPages.h"

#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TitleBlock.h"

#include "host/dos/Keyboard.h"

#include <cstdio>

namespace {

constexpr int ini_name_row = 1;
constexpr int log_name_row = 2;

} // namespace

void show_help(int page)
{
    // Only HELP_PAGE_DEBUG picks the debug page; any other value shows the normal page.
    const bool normal = page != HELP_PAGE_DEBUG;
    const std::span<const char* const> rows = help_page_rows(normal ? HELP_PAGE_NORMAL : HELP_PAGE_DEBUG);
    show_title_block();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The pause comes before rows 21, 42 and so on, never before the first row.
        if (i > 0 && i % HELP_ROWS_PER_SCREEN == 0) {
            ScrPrint("%s", HELP_PAUSE);
            dos::read_key();
            ScrPrint("\n");
        }
        const int row = static_cast<int>(i);
        // Only these two rows of the normal page are used as formats. Their text is cut to
        // HELP_ROW_SIZE - 1 characters by snprintf.
        if (normal && (row == ini_name_row || row == log_name_row)) {
            char text[HELP_ROW_SIZE];
            std::snprintf(text, sizeof text, rows[i],
                          row == ini_name_row ? DEFAULT_INI_FILE_NAME : DEFAULT_LOG_FILE_NAME);
            ScrPrint("%s", text);
        } else {
            // Rows are plain text: "100%." is not a format.
            ScrPrint("%s", rows[i]);
        }
    }
}
