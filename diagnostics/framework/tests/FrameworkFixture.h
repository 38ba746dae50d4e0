#pragma once
// A fixture for tests of whole runs: a fresh run state and option record, the log and
// metrics files in a temporary folder, the fake DOS backend, the break handler installed,
// and fake handlers that follow the handler protocol.

#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/TestEntry.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/framework/UserBreak.h"

#include "FakeDos.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

// One subtest of a fake handler: its title and the points it reports, each with the tick
// count the clock shows when the point is reported.
struct FakeSubtest {
    const char* title;
    std::vector<TestPoint> points;
};

struct FakeSubsection {
    const char* title;
    std::vector<FakeSubtest> subtests;
    std::uint32_t ticks_at_end = 0; // the tick count when the subsection ends (0: unchanged)
};

// A passing and a failing point.
inline TestPoint passing_point(const char* description = "passes")
{
    return TestPoint{1, 0, 0, 4, description, nullptr, 1};
}
inline TestPoint failing_point(std::uint32_t correct, std::uint32_t actual, std::uint8_t width,
                               const char* description, const char* additional = nullptr)
{
    return TestPoint{0, correct, actual, width, description, additional, 1};
}

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        reset_test_run_state();
        reset_framework_platform();
        g_options = default_options(0);
        reset_file_names();
        set_file_name(g_file_names.log, folder_.file("PRAXOTEK.LOG").c_str());
        set_file_name(g_file_names.metrics, folder_.file("METRICS.LOG").c_str());
        auto fake = std::make_unique<FakeDos>();
        dos_ = fake.get();
        backend_ = std::make_unique<dos::scoped_backend>(std::move(fake));
        install_break_handler(1, 0);
    }

    void TearDown() override
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        reset_test_run_state();
        reset_framework_platform();
        reset_file_names();
        backend_.reset();
    }

    // Runs one fake handler by the handler protocol; returns its stop flag.
    int run_subsection(const FakeSubsection& s)
    {
        begin_subsection(s.title);
        for (const FakeSubtest& subtest : s.subtests) {
            begin_subtest(subtest.title);
            for (const TestPoint& point : subtest.points)
                if (!report_test_point(point))
                    break;
            if (end_subtest())
                break;
        }
        if (s.ticks_at_end)
            dos_->ticks = s.ticks_at_end;
        return end_subsection();
    }

    // A whole run of the subsections, stopping at the first stop flag; returns what
    // end_test_run returns, and the screen it showed in `screen`.
    std::uint32_t run(const std::vector<FakeSubsection>& subsections, std::string* screen = nullptr)
    {
        ::testing::internal::CaptureStdout();
        begin_test_run();
        for (const FakeSubsection& s : subsections)
            if (run_subsection(s))
                break;
        const std::uint32_t failed = end_test_run();
        const std::string shown = ::testing::internal::GetCapturedStdout();
        if (screen)
            *screen = shown;
        return failed;
    }

    std::string log_text() const { return read_file(folder_.file("PRAXOTEK.LOG")); }
    std::string metrics_text() const { return read_file(folder_.file("METRICS.LOG")); }

    TempFolder folder_;
    FakeDos* dos_ = nullptr;
    std::unique_ptr<dos::scoped_backend> backend_;
};
