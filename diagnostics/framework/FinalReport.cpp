/*
 * Writes the end-of-run report to the screen and the log. It checks for a user break first, then
 * the count of failed subsections, and only then walks the result list. Each failed subsection
 * gets a row in the screen table and a detailed block in the log. Nodes are taken in list order,
 * and those with test number 0 or a non-zero pass value are skipped.
 */
#include "diagnostics/framework/FinalReport.h"

#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/SectionHeader.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/framework/TitleBlock.h"
#include "diagnostics/framework/UserBreak.h"

namespace {

constexpr char aborted_by_user[] = "\nThe testing was aborted by the user.\n";
constexpr char all_passed[] = "\nAll the selected tests passed with no failures.\n";
constexpr char one_failed[] = "\nThe following test failed:\n";
constexpr char several_failed[] = "\nThe following tests had failures:\n";
// The columns are 3, 44 and 30 characters wide, and longer text is cut to fit, which keeps the
// header in line with the rows show_failure_row prints.
constexpr char table_format[] = "%-3.3s %-44.44s %-30.30s\n";

const char* text_or_empty(const char* text) { return text ? text : ""; }

void both(const char* text)
{
    LogPrint("%s", text);
    ScrPrint("%s", text);
}

void show_failure_row(const SubsectionResult& r)
{
    // The '0' flag has no effect beside the precision; the number shows with three digits.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    ScrPrint("%03.3d", static_cast<int>(r.test_number));
#pragma GCC diagnostic pop
    ScrPrint(" %-44.44s", text_or_empty(r.title));
    ScrPrint(" %-30.30s\n", text_or_empty(r.subtest_title));
}

void log_failure(const SubsectionResult& r)
{
    // The unit is singular only for a width of exactly 1.
    const char* unit = r.width == 1 ? "byte" : "bytes";
    LogPrint("Test %-3.3d - %-50.50s\n", static_cast<int>(r.test_number), text_or_empty(r.title));
    if (r.subtest_count != 0)
        LogPrint(" Subtest:\t\t%-50.50s\n", text_or_empty(r.subtest_title));
    LogPrint("  Test Point:\t\t%ld - %-47.47s \n", static_cast<long>(r.test_point_count),
             r.failing_description ? r.failing_description : NO_FAILURE_TEXT);
    // Values wider than one byte are shown as eight hex digits each. A width of 1 or less shows
    // them unpadded.
    if (r.width > 1)
        LogPrint("  Correct : Actual: \t%08lx : %08lx, %d %s\n", static_cast<unsigned long>(r.correct),
                 static_cast<unsigned long>(r.actual), r.width, unit);
    else
        LogPrint("  Correct : Actual:\t%x : %x, %d %s \n", r.correct, r.actual, r.width, unit);
    // An empty additional text leaves out the whole line.
    if (r.additional_text[0] != '\0')
        LogPrint("  Additional Info:\t%-55.55s\n", r.additional_text);
    LogPrint("\n");
}

} // namespace

void write_final_report()
{
    ScrPrint("\n");
    show_title_block();
    log_section_header("Final report ");

    // When poll_user_break(1) reports a break, only the abort notice is written and no result is
    // listed, even if some tests failed.
    if (poll_user_break(1)) {
        both(aborted_by_user);
        return;
    }
    const std::uint32_t failed = g_test_run.failed_subsections;
    if (failed == 0) {
        both(all_passed);
        return;
    }
    // The heading's wording follows the count: exactly one failure gives the singular form.
    both(failed == 1 ? one_failed : several_failed);
    LogPrint("\n");
    ScrPrint(table_format, "No.", "Subsection test", "Subtest");
    ScrPrint(table_format, "---", "---------------", "-------");
    for (const ResultNode* node = g_test_run.results.first(); node; node = node->next.get()) {
        const SubsectionResult& r = node->result;
        // Rows with test number 0 are not shown, and neither are passed rows (pass not 0).
        if (r.test_number == 0 || r.pass != 0)
            continue;
        show_failure_row(r);
        log_failure(r);
    }
    ScrPrint("Consult the log file for additional information.\n");
}
