/*
 * Rewrites the metrics file from the run's result list. It writes a timestamped header, one line
 * per subsection with its elapsed ticks shown as seconds, then the overhead and the total. A name
 * refused as not the runner's own file gets a warning and nothing is written; any other open
 * failure aborts the program. print formats each line into a fixed buffer and flushes it straight
 * away.
 */
#include "diagnostics/framework/Metrics.h"

#include "diagnostics/framework/BiosTicks.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/framework/TextModeFile.h"

#include "host/dos/Clock.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t metrics_line_buffer = 512;

void print(TextModeFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

void print(TextModeFile& file, const char* format, ...)
{
    char line[metrics_line_buffer];
    va_list args;
    va_start(args, format);
    // Output longer than 511 characters is cut, because vsnprintf always leaves room for the NUL.
    const int formatted = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // A formatting error drops the line rather than writing a partly built buffer.
    if (formatted < 0)
        return;
    file.write(line);
    file.flush();
}

} // namespace

void write_metrics_file(const char* file_name)
{
    std::string reason;
    OutputFileStatus status = OutputFileStatus::Ok;
    std::unique_ptr<TextModeFile> file = TextModeFile::open(file_name, "w", &reason, &status);
    // A refused name is checked first; only a failure for any other reason reaches program_abort.
    if (!file && IsNotOwnFile(status)) {
        refuse_run_file(METRICS_REFUSED_WARNING, reason);
        return;
    }
    if (!file)
        program_abort(ABORT_METRICS_FILE);

    char now[26];
    dos::format_asctime(dos::local_time(), now);
    print(*file, "%-39.39s%39.39s\n", "Test Metrics", now);
    print(*file, "%-3.3s %-50.50s %-20.20s\n", "No.", "Subsection test", "Elapsed Time (sec)");
    print(*file, "%-3.3s %-50.50s %-20.20s\n", "---", "---------------", "------------------");

    std::uint32_t sum = 0;
    for (const ResultNode* node = g_test_run.results.first(); node; node = node->next.get()) {
        const SubsectionResult& r = node->result;
        // Rows with test number 0 take no part in the sum, so their time counts as overhead.
        if (r.test_number == 0)
            continue;
        // The tick difference is computed modulo 2^32 in unsigned arithmetic.
        const std::uint32_t elapsed = r.end_tick - r.start_tick;
        sum += elapsed;
        print(*file, "%2d", static_cast<int>(r.test_number));
        print(*file, "  %-50.50s", r.title ? r.title : "");
        print(*file, " %18.4f\n", ticks_to_seconds(elapsed));
    }
    // Overhead is the run's span minus the subsection sum. For a run of 100 ticks with subsections
    // of 30 and 50, the overhead is 20 and the total shown is 100.
    const std::uint32_t overhead = (g_test_run.run_end_tick - g_test_run.run_start_tick) - sum;
    print(*file, "    %-50.50s %18.4f\n", "Test overhead time:", ticks_to_seconds(overhead));
    print(*file, "%-54.54s %-18.18s\n", "", "------------------");
    print(*file, "%-54.54s %18.4f\n", "Total elapsed test time:", ticks_to_seconds(sum + overhead));
    file->close();
}
