/*
 * Drives the run's three levels over the shared g_test_run state. Each begin and end checks and
 * flips its balance flag, and aborts the program when the flag is already set or clear. Test
 * points update the current SubsectionResult. end_subsection works out the subsection's pass and
 * copies the record into the node that begin_subsection appended. end_test_run restores the
 * display mode, writes the report, closes the log, writes the metrics file and then frees the
 * list.
 */
#include "diagnostics/framework/TestRun.h"

#include "diagnostics/framework/FinalReport.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/Metrics.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/framework/SectionHeader.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/framework/TitleBlock.h"
#include "diagnostics/framework/UserBreak.h"

#include "host/dos/Memory.h"

#include <cstring>

namespace {

std::uint32_t cut_to_width(std::uint32_t value, std::uint8_t width)
{
    // Example: 0x12345678 becomes 0x78 with width 1 and 0x5678 with width 2; any other width keeps
    // all 32 bits.
    if (width == 1)
        return value & 0xFFu;
    if (width == 2)
        return value & 0xFFFFu;
    return value;
}

void restore_display_mode()
{
    const std::uint16_t saved = g_test_run.saved_display_mode;
    // 0 means no mode was read when the run began, so nothing is restored. The mode is set only
    // when it can be read now and differs from the saved one.
    if (saved == 0)
        return;
    std::uint16_t current = 0;
    if (framework_platform().get_display_mode(&current) && current != saved)
        framework_platform().set_display_mode(saved);
}

} // namespace

int begin_test_run()
{
    TestRunState& run = g_test_run;
    if (run.run_begun)
        program_abort(ABORT_TEST_START);
    run.run_begun = 1;
    run.run_start_tick = dos::bios_tick_count();
    run.failed_subsections = 0;
    run.current = SubsectionResult{};
    run.log_lost = false;
    // The result is not checked: the run goes on without a log, and text meant for it is lost.
    open_log_file(g_file_names.log);
    log_title_block();
    std::uint16_t mode = 0;
    // When the mode cannot be read, 0 is saved, which restore_display_mode treats as nothing to
    // restore.
    run.saved_display_mode = framework_platform().get_display_mode(&mode) ? mode : 0;
    return 1;
}

std::uint32_t end_test_run()
{
    TestRunState& run = g_test_run;
    if (!run.run_begun)
        program_abort(ABORT_TEST_END);
    run.run_begun = 0;
    restore_display_mode();
    write_final_report();
    close_log_file();
    // The end tick is taken after the log is closed and before the metrics file is written.
    run.run_end_tick = dos::bios_tick_count();
    if (g_options.metrics)
        write_metrics_file(g_file_names.metrics);
    // The list is freed only after the report and the metrics file have been written.
    run.results.clear();
    return run.failed_subsections;
}

int begin_subsection(const char* title)
{
    TestRunState& run = g_test_run;
    if (run.subsection_begun)
        program_abort(ABORT_SUBSECTION_START);
    run.subsection_begun = 1;
    // begin_test_run zeroes current, so the run's first subsection gets number 1; the 257th aborts
    // the program.
    const std::uint32_t number = run.current.test_number + 1;
    if (number > MAX_SUBSECTIONS)
        program_abort(ABORT_TOO_MANY_SUBSECTIONS);
    // The node is appended now but filled only by end_subsection, whose results.last() relies on
    // this append.
    if (!run.results.append())
        program_abort(ABORT_NO_MEMORY);

    // Nothing of the previous subsection carries over: its failing values, its width, its
    // additional text and its last subtest's state all start again.
    run.current = SubsectionResult{};
    run.current.test_number = number;
    run.current.title = title;
    run.current.pass = 1;
    run.current.failing_description = NO_FAILURE_TEXT;
    run.failed_subtests = 0;

    // The header is written before start_tick is taken, so writing it is not counted in the
    // subsection's time.
    log_section_header(title);
    run.current.start_tick = dos::bios_tick_count();
    return 1;
}

int end_subsection()
{
    TestRunState& run = g_test_run;
    run.current.end_tick = dos::bios_tick_count();
    if (!run.subsection_begun)
        program_abort(ABORT_SUBSECTION_END);
    run.subsection_begun = 0;
    // A subsection fails only through a failing subtest: one without any subtest (every
    // part of it skipped) passes.
    const bool last_subtest_failed = run.current.subtest_count != 0 && run.current.subtest_pass == 0;
    // last_subtest_failed also covers a failing subtest whose end_subtest never ran, which
    // failed_subtests would miss.
    if (run.failed_subtests != 0 || last_subtest_failed) {
        run.current.pass = 0;
        ++run.failed_subsections;
    }
    // The whole record is copied, additional text included, into the node that begin_subsection
    // appended.
    run.results.last()->result = run.current;

    // With an interval of 1 this call polls; a pending break stops the run whether or not the
    // subsection passed.
    if (poll_user_break(1))
        return 1;
    if (g_options.halt_on_error && run.current.pass == 0)
        return 1;
    return 0;
}

int begin_subtest(const char* title)
{
    TestRunState& run = g_test_run;
    if (run.subtest_begun)
        program_abort(ABORT_SUBTEST_START);
    run.subtest_begun = 1;
    // subtest_count wraps to 0 only after 4294967295 subtests; that wrap aborts the program.
    if (++run.current.subtest_count == 0)
        program_abort(ABORT_TOO_MANY_SUBTESTS);
    run.current.subtest_pass = 1;
    run.current.subtest_title = title;
    run.current.test_point_count = 0;
    // Only the description resets for each subtest; correct, actual, width and additional_text
    // keep the subsection's last failure.
    run.current.failing_description = NO_FAILURE_TEXT;
    run.current.subtest_start_tick = dos::bios_tick_count();
    return 1;
}

int end_subtest()
{
    TestRunState& run = g_test_run;
    run.current.subtest_end_tick = dos::bios_tick_count();
    if (!run.subtest_begun)
        program_abort(ABORT_SUBTEST_END);
    run.subtest_begun = 0;
    if (run.current.subtest_pass == 0)
        ++run.failed_subtests;
    if (poll_user_break(1) || run.current.subtest_pass == 0)
        return 1;
    return 0;
}

namespace {

void record_test_point(const TestPoint& point)
{
    SubsectionResult& current = g_test_run.current;
    ++current.test_point_count;
    if (point.pass == 0) {
        // The values are cut to the point's width, so the recorded failure keeps only the
        // meaningful bytes.
        current.correct = cut_to_width(point.correct, point.width);
        current.actual = cut_to_width(point.actual, point.width);
        current.width = point.width;
        current.failing_description = point.description;
        // The buffer is cleared whole and strncpy copies at most 79 characters, so the last byte
        // stays NUL and no old text remains behind a shorter new one.
        std::memset(current.additional_text, 0, sizeof current.additional_text);
        if (point.additional)
            std::strncpy(current.additional_text, point.additional, sizeof current.additional_text - 1);
        current.subtest_pass = 0;
    }
}

// A failing point reported while the run is open but no test is (the chipset manager's
// set-up flush, for one) gets a subsection of its own, so that the log, the final report
// and the exit code show it instead of the next subsection clearing it.
void record_point_outside_tests(const TestPoint& point)
{
    // These calls follow the same balance rules as a handler's, so this subsection counts against
    // MAX_SUBSECTIONS too.
    begin_subsection(OUTSIDE_TESTS_TITLE);
    const char* what = point.description ? point.description : NO_FAILURE_TEXT;
    begin_subtest(what);
    record_test_point(point);
    LogPrint("Test point failed: %s\n", what);
    LogPrint("  Correct : Actual: \t%08lx : %08lx\n", static_cast<unsigned long>(g_test_run.current.correct),
             static_cast<unsigned long>(g_test_run.current.actual));
    end_subtest();
    end_subsection();
}

} // namespace

int report_test_point(const TestPoint& point)
{
    const TestRunState& run = g_test_run;
    // Only a failing point outside any subsection gets one of its own. Passing points, and failing
    // ones while no run is open, go to record_test_point.
    if (point.pass == 0 && run.run_begun && !run.subsection_begun && !run.subtest_begun)
        record_point_outside_tests(point);
    else
        record_test_point(point);
    // A pending break returns 0 even for a passing point. With halt_on_error the point's own pass
    // value is returned; otherwise the result is 1.
    if (poll_user_break(point.poll_interval))
        return 0;
    if (g_options.halt_on_error)
        return point.pass;
    return 1;
}
