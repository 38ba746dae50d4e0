/*
 * Death tests for the abort paths. Each broken nesting of run, subsection and subtest calls must
 * exit with 255 and its message. The 257th subsection must abort, and an aborted run must keep
 * what it logged. abort_program must exit with 3 after its text. EXPECT_EXIT runs the steps in a
 * child process, so the parent's run state is unchanged by them.
 */
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/framework/TestRun.h"

#include "FrameworkFixture.h"

#include <functional>

namespace {

// Opens a run with the log; the screen is not captured (the child's output is dropped).
void begin_quietly() { begin_test_run(); }

} // namespace

TEST_F(FrameworkTest, BrokenNestingAbortsWith255)
{
    struct Case {
        const char* name;
        // The steps run in the child; message is a pattern that the child's stderr must match.
        std::function<void()> steps;
        const char* message;
    } cases[] = {
        {"run twice", [] { begin_quietly(); begin_test_run(); }, "PROGRAM ABORT - Test start inbalance"},
        {"end without run", [] { end_test_run(); }, "PROGRAM ABORT - Test end inbalance"},
        {"subsection twice", [] { begin_quietly(); begin_subsection("A "); begin_subsection("B "); },
         "PROGRAM ABORT - Subsection test start inbalance"},
        {"end subsection without one", [] { begin_quietly(); end_subsection(); },
         "PROGRAM ABORT - Subsection test end inbalance"},
        {"subtest twice",
         [] { begin_quietly(); begin_subsection("A "); begin_subtest("a"); begin_subtest("b"); },
         "PROGRAM ABORT - Sub test start inbalance"},
        {"end subtest without one", [] { begin_quietly(); begin_subsection("A "); end_subtest(); },
         "PROGRAM ABORT - Sub test end inbalance"},
        {"subtest counter wraps",
         [] {
             begin_quietly();
             begin_subsection("A ");
             // The count is set to its largest 32-bit value so that the next begin_subtest goes
             // past it.
             g_test_run.current.subtest_count = 0xFFFFFFFFu;
             begin_subtest("wraps");
         },
         "PROGRAM ABORT - Number of subtests exceeded"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(c.steps(), ::testing::ExitedWithCode(255), c.message) << c.name;
}

TEST_F(FrameworkTest, The257thSubsectionAborts)
{
    begin_quietly();
    // MAX_SUBSECTIONS subsections fit, and the counter reads 256 after them; the next
    // begin_subsection aborts in the child.
    for (std::uint32_t i = 0; i < MAX_SUBSECTIONS; ++i) {
        begin_subsection("Fits ");
        end_subsection();
    }
    EXPECT_EQ(g_test_run.current.test_number, 256u);
    EXPECT_EXIT(begin_subsection("One too many "), ::testing::ExitedWithCode(255),
                "PROGRAM ABORT - Number of SST exceeded");
    ::testing::internal::CaptureStdout();
    // The parent still has its run open, so it ends it here, with the screen output captured and
    // dropped.
    end_test_run();
    ::testing::internal::GetCapturedStdout();
}

TEST_F(FrameworkTest, AnAbortedRunKeepsItsLog)
{
    EXPECT_EXIT(
        {
            begin_quietly();
            begin_subsection("Kept ");
            begin_subsection("Never ");
        },
        ::testing::ExitedWithCode(255), "inbalance");
    // The log is read after the child died. What was logged before the abort is on disk with CR LF
    // line ends, and the subsection that aborted was never logged.
    const std::string log = log_text();
    EXPECT_NE(log.find("Tessarine"), std::string::npos);
    EXPECT_NE(log.find("\r\nKept ####"), std::string::npos) << log;
    EXPECT_EQ(log.find("Never"), std::string::npos);
}

TEST_F(FrameworkTest, AbortProgramEndsWithThreeAfterItsText)
{
    EXPECT_EXIT(
        {
            begin_quietly();
            abort_program(nullptr);
        },
        ::testing::ExitedWithCode(3), "\nAbnormal program execution detected!\nReboot and retest is recommended.\n");
    // The same text is in the log with CR LF line ends.
    EXPECT_NE(log_text().find("\r\nAbnormal program execution detected!\r\nReboot and retest is recommended.\r\n"),
              std::string::npos);
    // A message that is given shows in the output in place of the default text.
    EXPECT_EXIT(abort_program("Ring 0 hangs.\n"), ::testing::ExitedWithCode(3), "Ring 0 hangs");
}
