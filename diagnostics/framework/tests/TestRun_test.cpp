/*
 * Tests a whole framework run: begin_test_run, subsections, subtests, test points and
 * end_test_run, together with the screen and log text they produce. It also covers halt on error,
 * user breaks and their polling, display mode restore, and the yes/no key wait. FrameworkFixture.h
 * provides the fixture, the run helpers, fake points and a fake DOS layer, dos_, whose Ctrl-C
 * flag, key queue and call record the tests set and inspect. Expected text is rebuilt from
 * title_block, section_header and pad, and passed through crlf for the log. Two longer outputs are
 * compared with stored golden files.
 */
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/framework/TitleBlock.h"
#include "diagnostics/framework/YesNoKey.h"

#include "FrameworkFixture.h"
#include "Golden.h"

#include <cstring>

namespace {

// The title lines that format_title_line gives for 0, 1, 2, 3, 4 and 0 again, joined in that
// order. The expected screen and log of a run start with this block.
std::string title_block()
{
    std::string block;
    char line[TITLE_LINE_SIZE];
    for (int number : {0, 1, 2, 3, 4, 0}) {
        format_title_line(number, line, sizeof line);
        block += line;
    }
    return block;
}

// The header as log_section_header writes it, with the title filled with '#' to 77 characters. The
// title must be at most 77 characters, because the fill length is an unsigned 77 - size.
std::string section_header(const std::string& title)
{
    return "\n\n" + std::string(77, '#') + "\n" + title + std::string(77 - title.size(), '#') + "\n\n";
}

// Subsection fixtures, each a title plus subtests with their points: passing_pci passes, while the
// other two each end on a failing point.
const FakeSubsection passing_pci = {"PCI Device Information (pci_info) ",
                                    {{"Device list", {passing_point()}}}};

const FakeSubsection failing_memory = {
    "Graphics Memory Data Line (memory_data_line) ",
    {{"Walking ones", {failing_point(0x55, 0xAA, 1, "Data line D0")}}}};

const FakeSubsection failing_registers = {
    "Register Read/Write Test (registers) ",
    {{"Read back", {passing_point(), failing_point(0x12345678, 0x9ABCDEF0, 4, "Register 0x2030",
                                                   "Stuck bits 0x0000FFFF")}}}};

// `text` cut or filled with blanks to `width` characters, as "%-W.Ws" prints it.
std::string pad(const std::string& text, std::size_t width)
{
    // substr cuts a longer text, and resize fills a shorter one with blanks.
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

} // namespace

// With no subsections, run reports 0 failures. The screen shows a newline, the title block and the
// pass line; the log shows the title block, the Final report header and the same line.
TEST_F(FrameworkTest, ARunWithoutSubsectionsPasses)
{
    std::string screen;
    EXPECT_EQ(run({}, &screen), 0u);
    const char all_passed[] = "\nAll the selected tests passed with no failures.\n";
    EXPECT_EQ(screen, "\n" + title_block() + all_passed);
    EXPECT_EQ(log_text(), crlf(title_block() + section_header("Final report ") + all_passed));
}

// A width-1 failure prints two lower-case hex digits followed by "1 byte " with no blank before
// the tab. There is no Additional Info line, since the point gave no text. The screen lists the
// number, title and subtest in fields of 3, 44 and 30 columns.
TEST_F(FrameworkTest, AWidthOneFailureLogsBytesInShortHex)
{
    std::string screen;
    EXPECT_EQ(run({passing_pci, failing_memory}, &screen), 1u);
    const std::string log = log_text();
    EXPECT_NE(log.find(crlf("\nThe following test failed:\n\n"
                            "Test 002 - " + pad(failing_memory.title, 50) + "\n" +
                            " Subtest:\t\t" + pad("Walking ones", 50) + "\n" +
                            "  Test Point:\t\t1 - " + pad("Data line D0", 47) + " \n" +
                            "  Correct : Actual:\t55 : aa, 1 byte \n\n")),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Additional Info"), std::string::npos);
    EXPECT_NE(screen.find("\nThe following test failed:\n" +
                          pad("No.", 3) + " " + pad("Subsection test", 44) + " " + pad("Subtest", 30) + "\n" +
                          pad("---", 3) + " " + pad("---------------", 44) + " " + pad("-------", 30) + "\n" +
                          "002 " + pad(failing_memory.title, 44) + " " + pad("Walking ones", 30) + "\n" +
                          "Consult the log file for additional information.\n"),
              std::string::npos)
        << screen;
}

// With halt off, both subsections run and the count is 2. Widths 2 and 4 print eight digits after
// an extra blank before the tab. Width 2 keeps the low 16 bits, so 0x1234BEEF shows as 0000beef
// and 0xFFFF0000 as 00000000. The additional text is padded to 55, and with more than one failure
// the plural header is used.
TEST_F(FrameworkTest, WiderFailuresLogEightDigitsAndTheAdditionalText)
{
    g_options.halt_on_error = 0;
    const FakeSubsection word = {"Word test ", {{"Halves", {failing_point(0x1234BEEF, 0xFFFF0000, 2, "Word")}}}};
    EXPECT_EQ(run({failing_registers, word}), 2u);
    const std::string log = log_text();
    EXPECT_NE(log.find(crlf("  Test Point:\t\t2 - Register 0x2030")), std::string::npos) << log;
    EXPECT_NE(log.find(crlf("  Correct : Actual: \t12345678 : 9abcdef0, 4 bytes\n"
                            "  Additional Info:\t" + pad("Stuck bits 0x0000FFFF", 55) + "\n\n")),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(crlf("  Correct : Actual: \t0000beef : 00000000, 2 bytes\n\n")), std::string::npos)
        << log;
    EXPECT_NE(log.find(crlf("\nThe following tests had failures:\n")), std::string::npos);
}

TEST_F(FrameworkTest, TwoFailingSubsectionsGiveTheGoldenLog)
{
    g_options.halt_on_error = 0;
    std::string screen;
    EXPECT_EQ(run({passing_pci, failing_memory, failing_registers}, &screen), 2u);
    expect_golden(log_text(), "two_failures.log");
    expect_golden(screen, "two_failures.screen");
}

// Only the last failing point of a subsection is kept: point 3 with 33 : 44. The first point's
// text is dropped because the later failure set no text of its own.
TEST_F(FrameworkTest, TheLastFailingPointOfASubsectionIsReported)
{
    g_options.halt_on_error = 0;
    const FakeSubsection twice = {
        "Twice ",
        {{"Both", {failing_point(1, 2, 4, "first failure", "first text"), passing_point(),
                   failing_point(0x33, 0x44, 1, "second failure")}}}};
    run({twice});
    const std::string log = log_text();
    EXPECT_NE(log.find(crlf(" Subtest:\t\tBoth")), std::string::npos) << log;
    EXPECT_NE(log.find(crlf("  Test Point:\t\t3 - second failure")), std::string::npos) << log;
    EXPECT_NE(log.find(crlf("  Correct : Actual:\t33 : 44, 1 byte \n")), std::string::npos) << log;
    // The additional text is the last failing point's: the second gave none.
    EXPECT_EQ(log.find("first text"), std::string::npos) << log;
}

// After a failing subsection, begin_subsection numbers the next one 2 and resets every
// per-subsection field; "No Failure" and pass 1 are the starting values. end_subsection returns 0
// for this passing subsection, and end_test_run still counts the earlier failure.
TEST_F(FrameworkTest, ASubsectionStartsFreeOfThePreviousOnesValues)
{
    g_options.halt_on_error = 0;
    begin_test_run();
    run_subsection({"One ", {{"Fails", {failing_point(0x55, 0xAA, 1, "bad", "some text")}}}});
    begin_subsection("Two ");
    const SubsectionResult& r = g_test_run.current;
    EXPECT_EQ(r.test_number, 2u);
    EXPECT_EQ(r.correct, 0u);
    EXPECT_EQ(r.actual, 0u);
    EXPECT_EQ(r.width, 0u);
    EXPECT_STREQ(r.additional_text, "");
    EXPECT_EQ(r.subtest_pass, 0u);
    EXPECT_EQ(r.subtest_count, 0u);
    EXPECT_EQ(r.test_point_count, 0u);
    EXPECT_STREQ(r.failing_description, "No Failure");
    EXPECT_EQ(r.pass, 1u);
    begin_subtest("Passes");
    report_test_point(passing_point());
    end_subtest();
    EXPECT_EQ(end_subsection(), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(end_test_run(), 1u);
    ::testing::internal::GetCapturedStdout();
}

// A subsection with no subtests passes and leaves no "No Failure" text in the log.
TEST_F(FrameworkTest, ASubsectionWithoutSubtestsPasses)
{
    std::string screen;
    EXPECT_EQ(run({{"Everything skipped ", {}}, passing_pci}, &screen), 0u);
    EXPECT_NE(screen.find("\nAll the selected tests passed with no failures.\n"), std::string::npos) << screen;
    EXPECT_EQ(log_text().find("No Failure"), std::string::npos) << log_text();
}

// A failing point reported while the run is open but no subsection is: it becomes a
// subsection of its own in the log and the final report instead of being cleared by the
// next subsection; a passing one leaves no trace.
TEST_F(FrameworkTest, APointOutsideTheTestsIsKeptAsItsOwnSubsection)
{
    // Even with halt off, the failing point returns 1 and does not open a subsection. In the
    // report it is numbered 001, and the passing PCI subsection that follows is left out of the
    // failure list.
    g_options.halt_on_error = 0;
    begin_test_run();
    EXPECT_EQ(report_test_point(passing_point("quiet flush")), 1);
    EXPECT_EQ(g_test_run.current.test_number, 0u);
    EXPECT_EQ(report_test_point(failing_point(0, 0x150, 4, "Post-Exec command execution timeout")), 1);
    EXPECT_EQ(g_test_run.subsection_begun, 0u);
    run_subsection(passing_pci);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(end_test_run(), 1u);
    const std::string screen = ::testing::internal::GetCapturedStdout();

    const std::string log = log_text();
    EXPECT_NE(log.find(crlf(section_header(OUTSIDE_TESTS_TITLE) +
                            "Test point failed: Post-Exec command execution timeout\n"
                            "  Correct : Actual: \t00000000 : 00000150\n")),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(crlf("Test 001 - " + pad(OUTSIDE_TESTS_TITLE, 50) + "\n")), std::string::npos) << log;
    EXPECT_NE(log.find(crlf("  Test Point:\t\t1 - " + pad("Post-Exec command execution timeout", 47))),
              std::string::npos)
        << log;
    EXPECT_NE(screen.find("\nThe following test failed:\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("001 " + pad(OUTSIDE_TESTS_TITLE, 44) + " " +
                          pad("Post-Exec command execution timeout", 30) + "\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("002 "), std::string::npos) << "the passing row is not listed";
}

// The value is cut to its low 8 bits for width 1 and its low 16 bits for width 2, and is kept
// whole for widths 3 and 4. The additional text is cut to 79 characters, and all four failing
// points are counted.
TEST_F(FrameworkTest, ReportTestPointCutsValuesToTheWidthAndKeeps79Characters)
{
    begin_test_run();
    begin_subsection("Cut ");
    begin_subtest("Widths");
    const std::string long_text(100, 'x');
    struct Case {
        std::uint8_t width;
        std::uint32_t correct, actual;
    } cases[] = {{1, 0x55, 0xAA}, {2, 0xBEEF, 0x0000}, {4, 0x1234BEEF, 0xFFFF0000}, {3, 0x1234BEEF, 0xFFFF0000}};
    for (const Case& c : cases) {
        report_test_point(failing_point(0x1234BE55, 0xFFFF00AA, c.width, "w", long_text.c_str()));
        if (c.width == 1) {
            EXPECT_EQ(g_test_run.current.correct, 0x55u);
            EXPECT_EQ(g_test_run.current.actual, 0xAAu);
        } else if (c.width == 2) {
            EXPECT_EQ(g_test_run.current.correct, 0xBE55u);
            EXPECT_EQ(g_test_run.current.actual, 0x00AAu);
        } else {
            EXPECT_EQ(g_test_run.current.correct, 0x1234BE55u);
            EXPECT_EQ(g_test_run.current.actual, 0xFFFF00AAu);
        }
        EXPECT_EQ(g_test_run.current.width, c.width);
        EXPECT_EQ(std::strlen(g_test_run.current.additional_text), 79u);
    }
    EXPECT_EQ(g_test_run.current.test_point_count, 4u);
    end_subtest();
    end_subsection();
    ::testing::internal::CaptureStdout();
    end_test_run();
    ::testing::internal::GetCapturedStdout();
}

// With halt on, the failing point returns 0 and both end calls return 1. With halt off, the point
// returns 1, end_subtest still returns 1 and end_subsection returns 0. Either way the later
// passing point returns 1 and the run ends with one failure.
TEST_F(FrameworkTest, HaltOnErrorDecidesWhetherFailuresStop)
{
    struct Case {
        std::uint32_t halt;
        int point_result, subtest_result, subsection_result;
    } cases[] = {{1, 0, 1, 1}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        reset_test_run_state();
        g_options.halt_on_error = c.halt;
        begin_test_run();
        begin_subsection("Halting ");
        begin_subtest("Fails");
        EXPECT_EQ(report_test_point(failing_point(1, 2, 4, "x")), c.point_result) << c.halt;
        EXPECT_EQ(report_test_point(passing_point()), 1) << c.halt;
        EXPECT_EQ(end_subtest(), c.subtest_result) << c.halt;
        EXPECT_EQ(end_subsection(), c.subsection_result) << c.halt;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(end_test_run(), 1u);
        ::testing::internal::GetCapturedStdout();
    }
}

// With halt left at its fixture value, the run stops after failing_memory: one failure and current
// test number 2. The registers subsection never runs and never appears on screen.
TEST_F(FrameworkTest, AHaltingFailureEndsTheRunButTheReportListsWhatRan)
{
    std::string screen;
    EXPECT_EQ(run({passing_pci, failing_memory, failing_registers}, &screen), 1u);
    EXPECT_EQ(g_test_run.current.test_number, 2u);
    EXPECT_EQ(screen.find("registers"), std::string::npos);
}

// A break still pending at the end leaves only the title block and the aborted line on screen. The
// log's final report drops the failure list, yet the return value still counts the earlier
// failure.
TEST_F(FrameworkTest, ABreakPendingAtTheEndReplacesTheSummary)
{
    g_options.halt_on_error = 0;
    ::testing::internal::CaptureStdout();
    begin_test_run();
    run_subsection(failing_memory);
    begin_subsection("Interrupted ");
    begin_subtest("Long loop");
    dos_->ctrl_c_pending = true;
    EXPECT_EQ(report_test_point(passing_point()), 0); // the poll sees Ctrl-C
    EXPECT_EQ(g_test_run.user_break_count, 1);
    EXPECT_EQ(end_subtest(), 1);
    EXPECT_EQ(end_subsection(), 1);
    EXPECT_EQ(end_test_run(), 1u);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    const char aborted[] = "\nThe testing was aborted by the user.\n";
    EXPECT_EQ(screen, "\n" + title_block() + aborted);
    const std::string log = log_text();
    EXPECT_NE(log.find(crlf(section_header("Final report ") + aborted)), std::string::npos);
    EXPECT_EQ(log.find("Test 001"), std::string::npos);
}

// SIGINT and SIGQUIT each add one to user_break_count, and the handler stays installed after a
// signal, while a direct call with SIGTERM adds nothing. Polling then returns 1 on every call, and
// install_break_handler clears the count.
TEST_F(FrameworkTest, BreakSignalsAreCountedAndOthersIgnored)
{
    EXPECT_EQ(poll_user_break(1), 0);
    std::raise(SIGQUIT);
    EXPECT_EQ(g_test_run.user_break_count, 1);
    std::raise(SIGINT);
    std::raise(SIGINT); // the handler stays installed
    EXPECT_EQ(g_test_run.user_break_count, 3);
    break_signal_handler(SIGTERM);
    EXPECT_EQ(g_test_run.user_break_count, 3);
    EXPECT_EQ(poll_user_break(1), 1);
    EXPECT_EQ(poll_user_break(1), 1); // never reset during the run
    install_break_handler(1, 0);
    EXPECT_EQ(g_test_run.user_break_count, 0);
}

// The fixture installs the handler. The first DOS call recorded must be 0x3301, and break checking
// must end up on.
TEST_F(FrameworkTest, InstallingTheBreakHandlerTurnsOnDosBreakChecking)
{
    ASSERT_FALSE(dos_->dos_calls.empty());
    EXPECT_EQ(dos_->dos_calls.front(), 0x3301);
    EXPECT_TRUE(dos_->break_checking);
}

// A single counter serves all calls. The keyboard is asked when the counter is a multiple of the
// call's n, and the counter then goes up; an n of 0 is treated as 1.
TEST_F(FrameworkTest, PollAsksTheKeyboardOnEveryNthCallOfOneCounter)
{
    for (int i = 0; i < 7; ++i)
        poll_user_break(3); // calls 0, 3 and 6 ask
    EXPECT_EQ(dos_->keyboard_checks, 3);
    poll_user_break(1); // call 7
    EXPECT_EQ(dos_->keyboard_checks, 4);
    poll_user_break(0); // counts as 1
    EXPECT_EQ(dos_->keyboard_checks, 5);
}

// Each call tests the counter against its own n. After UINT32_MAX the counter wraps to 0, which is
// a multiple of every n, so only the third call asks and the counter ends at 1.
TEST_F(FrameworkTest, PollAsksOnTheMultiplesOfEachCallsOwnNAlsoAcrossTheCounterWrap)
{
    const int checks = dos_->keyboard_checks;
    g_test_run.poll_counter = 9;
    g_test_run.poll_every = 0;
    for (int i = 0; i < 8; ++i)
        poll_user_break(4); // calls 9 to 16: 12 and 16 ask
    for (int i = 0; i < 4; ++i)
        poll_user_break(i % 2 == 0 ? 5 : 4); // 17 (n 5), 18 (4), 19 (5), 20 (4): only 20 asks
    EXPECT_EQ(dos_->keyboard_checks, checks + 3);
    g_test_run.poll_counter = UINT32_MAX - 1;
    g_test_run.poll_every = 0;
    for (int i = 0; i < 3; ++i)
        poll_user_break(1000); // UINT32_MAX - 1 and UINT32_MAX are no multiples; 0 is
    EXPECT_EQ(dos_->keyboard_checks, checks + 4);
    EXPECT_EQ(g_test_run.poll_counter, 1u);
}

// begin_test_run saves the mode read through get_display_mode, or 0 when the read fails.
// end_test_run calls set_display_mode with the saved mode only when the read worked and the mode
// has changed.
TEST_F(FrameworkTest, TheDisplayModeIsRestoredOnlyWhenItChanged)
{
    // Static so the captureless lambdas, which must convert to plain function pointers, can reach
    // them.
    static std::uint16_t mode;
    static std::vector<std::uint16_t> sets;
    struct Case {
        bool readable;
        std::uint16_t at_start, at_end;
        std::vector<std::uint16_t> expected_sets;
    } cases[] = {
        {true, 0x103, 0x112, {0x103}},
        {true, 0x103, 0x103, {}},
        {false, 0x103, 0x112, {}},
    };
    for (const Case& c : cases) {
        reset_test_run_state();
        sets.clear();
        mode = c.at_start;
        FrameworkPlatform platform = {nullptr, nullptr, [](std::uint16_t m) {
                                          sets.push_back(m);
                                          return 1;
                                      }};
        // Unary + turns each lambda into a function pointer, so both branches of ?: have one type.
        platform.get_display_mode = c.readable ? +[](std::uint16_t* m) {
            *m = mode;
            return 1;
        }
                                               : +[](std::uint16_t*) { return 0; };
        set_framework_platform(platform);
        ::testing::internal::CaptureStdout();
        begin_test_run();
        EXPECT_EQ(g_test_run.saved_display_mode, c.readable ? c.at_start : 0);
        mode = c.at_end;
        end_test_run();
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(sets, c.expected_sets);
    }
}

// Keys other than y, n or blank are skipped, and upper case comes back as lower case. A pending
// Ctrl-C makes the call return 255 even with a key waiting.
TEST_F(FrameworkTest, WaitYesNoKeyTakesOnlyYesNoOrBlank)
{
    dos_->keys = {'x', 'Y'};
    EXPECT_EQ(wait_yes_no_key(), 'y');
    dos_->keys = {'q', ' '};
    EXPECT_EQ(wait_yes_no_key(), ' ');
    dos_->keys = {'N'};
    EXPECT_EQ(wait_yes_no_key(), 'n');
    dos_->keys = {'x'};
    dos_->ctrl_c_pending = true;
    EXPECT_EQ(wait_yes_no_key(), 255);
}
