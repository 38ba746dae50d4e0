/*
 * Checks the metrics log that a test run writes. MetricsTest drives begin_test_run, run_subsection
 * and end_test_run, and sets the fake DOS tick count before each call. The log is then read
 * through metrics_text and compared with worked numbers and a golden file. The captured standard
 * output is thrown away, so only the log text is checked.
 */
#include "diagnostics/framework/TestRun.h"

#include "FrameworkFixture.h"
#include "Golden.h"

#include <cstdlib>

namespace {

class MetricsTest : public FrameworkTest {
protected:
    // Runs subsections that each begin at `starts[i]` and end at `ends[i]`; the run begins
    // at `run_start` and ends at `run_end`.
    void timed_run(std::uint32_t run_start, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& times,
                   std::uint32_t run_end)
    {
        // The title is chosen by i % 3, so a run with more than three subsections repeats titles.
        static const char* const titles[] = {"PCI Device Information (pci_info) ", "CPU Information (cpu_info) ",
                                             "Memory Information (memory_info) "};
        ::testing::internal::CaptureStdout();
        // Setting the fake tick count before each call gives that call its time: first the run
        // start, then each subsection's start, then the run end.
        dos_->ticks = run_start;
        begin_test_run();
        for (std::size_t i = 0; i < times.size(); ++i) {
            dos_->ticks = times[i].first;
            // Each subsection holds one passing point, and its end tick, times[i].second, is
            // passed with it.
            run_subsection({titles[i % 3], {{"Information", {passing_point()}}}, times[i].second});
        }
        dos_->ticks = run_end;
        end_test_run();
        ::testing::internal::GetCapturedStdout();
    }
};

} // namespace

TEST_F(MetricsTest, ElapsedOverheadAndTotalInSeconds)
{
    // The subsections take 1100 - 1000 = 100 ticks (5.4900 s) and 1270 - 1120 = 150 ticks. The run
    // takes 1300 - 1000 = 300 ticks, so 300 - 250 = 50 ticks are overhead, at 0.0549 s per tick.
    timed_run(1000, {{1000, 1100}, {1120, 1270}}, 1300);
    const std::string metrics = metrics_text();
    EXPECT_NE(metrics.find(crlf(" 1  " + std::string("PCI Device Information (pci_info) ") + std::string(16, ' ') +
                                "             5.4900\n")),
              std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find("8.2350\r\n"), std::string::npos) << metrics;   // 150 ticks
    EXPECT_NE(metrics.find("Test overhead time:"), std::string::npos);
    EXPECT_NE(metrics.find("2.7450\r\n"), std::string::npos) << metrics;   // 50 ticks
    EXPECT_NE(metrics.find("16.4700\r\n"), std::string::npos) << metrics;  // 300 ticks
    expect_golden(metrics, "metrics.log");
}

TEST_F(MetricsTest, HeaderCarriesTheDateWithoutAPlusSign)
{
    timed_run(0, {}, 0);
    const std::string metrics = metrics_text();
    // Taking everything up to and including the first '\n' keeps the CR that comes before it.
    const std::string first_line = metrics.substr(0, metrics.find('\n') + 1);
    // asctime's own newline, then the format's: the date ends the first line, a blank line
    // follows.
    EXPECT_EQ(first_line, "Test Metrics" + std::string(27, ' ') + std::string(14, ' ') +
                              "Wed Jan  3 14:05:09 2024\r\n");
    EXPECT_EQ(metrics.substr(first_line.size(), 2), "\r\n");
}

TEST_F(MetricsTest, ASubsectionAcrossMidnightShowsAHugeTime)
{
    // The end tick 5 is below the start tick 0x1800A0, so the subtraction wraps and the
    // subsection's time comes out far above any real run.
    timed_run(0x1800A0, {{0x1800A0, 5}}, 6);
    const std::string metrics = metrics_text();
    const std::size_t row = metrics.find("\r\n 1  ");
    ASSERT_NE(row, std::string::npos) << metrics;
    // The offset skips the row's leading CR LF, the number " 1", two spaces and the 50-character
    // title column. strtod then skips the padding before the seconds.
    const double seconds = std::strtod(metrics.c_str() + row + 2 + 2 + 2 + 50, nullptr);
    EXPECT_GT(seconds, 2.0e8);
}

TEST_F(MetricsTest, NoFileWithMetricsOff)
{
    g_options.metrics = 0;
    timed_run(0, {{0, 1}}, 2);
    EXPECT_FALSE(std::filesystem::exists(folder_.file("METRICS.LOG")));
}

TEST_F(MetricsTest, AnUnopenableMetricsFileAborts)
{
    set_file_name(g_file_names.metrics, folder_.file("no/such/folder/METRICS.LOG").c_str());
    // EXPECT_EXIT runs the call in a child process and expects exit code 255 with the abort
    // message on standard error.
    EXPECT_EXIT(timed_run(0, {}, 0), ::testing::ExitedWithCode(255),
                "PROGRAM ABORT - Unable to open metrics file");
}
