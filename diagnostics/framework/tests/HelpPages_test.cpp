// The help pages as golden files, with their pause before every 21st row.

#include "OptionParseFixture.h"

#include "diagnostics/framework/HelpPages.h"

#include "Golden.h"

// The golden file holds the whole captured screen. The extra searches pin three rows that must
// appear as plain text, each ending in a bare newline.
TEST_F(OptionParseTest, NormalHelpPage)
{
    ::testing::internal::CaptureStdout();
    show_help(HELP_PAGE_NORMAL);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    expect_golden(screen, "help_normal.screen");
    EXPECT_NE(screen.find("Default is 100%.\n"), std::string::npos) << "rows are plain text";
    EXPECT_NE(screen.find("Specifies ini file name.  Default is PRAXOTEK.INI.\n"), std::string::npos);
    EXPECT_NE(screen.find("Specifies log file name.  Default is PRAXOTEK.LOG.\n"), std::string::npos);
}

// The debug page is only reachable in a family whose gate opens it, so open_family is chosen
// first.
TEST_F(OptionParseTest, DebugHelpPage)
{
    use_family(open_family);
    ::testing::internal::CaptureStdout();
    show_help(HELP_PAGE_DEBUG);
    expect_golden(::testing::internal::GetCapturedStdout(), "help_debug.screen");
}

// Pauses come before rows 21, 42 and 63, counting from 0, so 45 rows give two pauses and 77 rows
// give three. Each pause consumes one queued key, so ten 'q' keys leave 10 minus the pause count,
// and a 'q' does not cut the page short.
TEST_F(OptionParseTest, HelpPagesPauseBeforeEveryTwentyFirstRow)
{
    struct Case {
        int page;
        std::size_t rows;
        int pauses;
    } cases[] = {{HELP_PAGE_NORMAL, 45, 2}, {HELP_PAGE_DEBUG, 77, 3}};
    for (const Case& c : cases) {
        const auto rows = help_page_rows(c.page);
        EXPECT_EQ(rows.size(), c.rows);
        // Each row must be shorter than HELP_ROW_SIZE so that it fits with its terminator.
        for (const char* row : rows)
            EXPECT_LT(std::strlen(row), HELP_ROW_SIZE);
        dos_->keys.assign(10, 'q');
        ::testing::internal::CaptureStdout();
        show_help(c.page);
        const std::string screen = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(dos_->keys.size(), static_cast<std::size_t>(10 - c.pauses)) << "one key read per pause";
        int pauses = 0;
        // Starting the next search one past the last hit counts each pause message once.
        for (std::size_t at = 0; (at = screen.find("Press any key to continue.\n", at)) != std::string::npos; ++at)
            ++pauses;
        EXPECT_EQ(pauses, c.pauses);
        // The pause comes right before row 21.
        EXPECT_NE(screen.find(std::string("Press any key to continue.\n") + rows[21]), std::string::npos);
    }
}
