// Generating the text report and the spreadsheet report for the largest mode-set
// combination, Non-RB & HDMI(+RB) (35 x 53 = 1,855 pairs), on the shipped platform's
// figures, in a temporary folder. Reports pairs per second of the wall clock, which counts
// the wait for the file to reach the disk (the text report is written with fsync), as a user
// waits for it. Every report is checked, outside the timing: the text report holds one result
// line for each of the 1,855 pairs, and the workbook's verdict matrix holds a number for each
// pair, the result the text report of the same choices gives it (bench/VerdictCellsCheck.h).

#include "bench/VerdictCellsCheck.h"

#include "bandwidth/ExcelObj.h"
#include "bandwidth/TextObj.h"
#include "bandwidth/engine/KivDriver.h"
#include "host/win/Launcher.h"
#include "host/win/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kModeSet = 5;      // Non-RB & HDMI(+RB)
constexpr int kNonRbDisplay = 1; // a display type of the Non-RB table
constexpr int kHdmiDisplay = 8;  // a display type of the HDMI(+RB) table

// The shipped platform with the Multiple Mode page's first choices.
struct Platform {
    Platform()
    {
        const char* defaults[][2] = {
            {"BW_PLATFORM_PARAMETERS.dSingleChannelMemEfficiency", "65"},
            {"BW_PLATFORM_PARAMETERS.dDualChannelMemEfficiency", "60"},
            {"BW_PLATFORM_PARAMETERS.bIsochSupported", "1"},
            {"BW_PLATFORM_PARAMETERS.iIsochTimeslots", "10"},
            {"BW_PLATFORM_PARAMETERS.bHWVLDSupported", "1"},
            {"BW_PLATFORM_PARAMETERS.iCursorSize", "64"},
            {"BW_PLATFORM_PARAMETERS.iMemFrequency", "800"},
            {"BW_PLATFORM_PARAMETERS.iMemChannels", "1"},
            {"BW_PLATFORM_PARAMETERS.iCoreClock", "200"},
            {"BW_PLATFORM_PARAMETERS.iPixelClockPipeA", "400"},
            {"BW_DISPLAY_PARAMETERS.pModePlaneA.iBpp", "32"},
        };
        list.SetVersion("6.0.4.1");
        for (const auto& d : defaults)
            list.SetDefault(d[0], std::atof(d[1]));
        list.CommitPlatform(15, 0, "Quarn\xAE VQ48 Express Chipset");
        platform = list.GetPlatform(0);
        KivDriver().Initialize(platform->GetContext());
    }
    PlatformList list;
    PlatformInfo* platform = nullptr;
};

// Runs the benchmark in a new folder under the temporary folder (TMPDIR), as the current
// folder, with nothing opened for a user.
class ReportFolder {
public:
    ReportFolder() : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kit_bench_reports_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a report folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        folder_ = pattern;
        std::filesystem::current_path(folder_);
    }
    ~ReportFolder()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
    ScopedProgramLauncher launcher_;
    ScopedMessageBoxAnswerer boxes_{[](const MessageBoxRecord&) { return IDOK; }};
};

constexpr int kPairs = 35 * 53;
// Where the workbook puts the verdict of the first pair: C13.
constexpr int kMatrixRow = 12;
constexpr int kMatrixCol = 2;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One report of the benchmark's choices, generated; its file stays until the object goes.
template <typename Report> class OneReport {
public:
    explicit OneReport(Platform& p) : report_(p.list, *p.platform)
    {
        report_.SetDisplayName("Display 1 - VGA", 1);
        report_.SetDisplayName("Display 2 - HDMI", 2);
        written_ = report_.Generate(kModeSet, "", kNonRbDisplay, kHdmiDisplay);
    }
    // Gone before the next report, so that each check sees the file its own report wrote.
    ~OneReport()
    {
        std::error_code ignored;
        std::filesystem::remove(report_.GetFileName(), ignored);
    }
    OneReport(const OneReport&) = delete;
    OneReport& operator=(const OneReport&) = delete;

    // Empty when the report says it wrote its file with every pair of the choices.
    std::string CheckGenerated() const
    {
        if (written_ != 1)
            return "the report was not written";
        if (report_.Display1().count * report_.Display2().count != kPairs)
            return "the report's matrix is not the 1,855 pairs of the choices";
        return "";
    }
    const Report& Get() const { return report_; }

private:
    Report report_;
    int written_ = 0;
};

// Empty when the text report was written with a result line for every pair; `results` gets
// the results.
std::string CheckTextReport(const OneReport<TextObj>& report, std::vector<int>& results)
{
    if (std::string error = report.CheckGenerated(); !error.empty())
        return error;
    results = bench_check::TextReportResults(ReadFile(report.Get().GetFileName()));
    if (results.size() != static_cast<std::size_t>(kPairs))
        return "the text report holds " + std::to_string(results.size()) + " result lines, not " +
               std::to_string(kPairs);
    return "";
}

// Empty when the workbook's verdicts are the text report's `results`.
std::string CheckWorkbook(const OneReport<ExcelObj>& report, const std::vector<int>& results)
{
    if (std::string error = report.CheckGenerated(); !error.empty())
        return error;
    std::string error;
    const std::string xml = bench_check::WorksheetXml(report.Get().GetFileName(), error);
    if (!error.empty())
        return error;
    return bench_check::CheckVerdictCells(bench_check::ReadSheetNumbers(xml), kMatrixRow, kMatrixCol,
                                          report.Get().Display1().count, report.Get().Display2().count, results);
}

// Runs `check` with the timing paused; false, after stopping the benchmark with its error,
// when it found one.
template <class Check> bool CheckUntimed(benchmark::State& state, Check check)
{
    state.PauseTiming();
    const std::string error = check();
    state.ResumeTiming();
    if (error.empty())
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_TextReport(benchmark::State& state)
{
    ReportFolder folder;
    Platform platform;
    std::vector<int> results;
    for (auto _ : state) {
        OneReport<TextObj> text(platform);
        if (!CheckUntimed(state, [&] { return CheckTextReport(text, results); }))
            return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPairs);
}
BENCHMARK(BM_TextReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The workbook's verdicts are held to the text report of the same choices, written once
// before the timing.
void BM_SpreadsheetReport(benchmark::State& state)
{
    ReportFolder folder;
    Platform platform;
    std::vector<int> results;
    if (const std::string error = CheckTextReport(OneReport<TextObj>(platform), results); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        OneReport<ExcelObj> sheet(platform);
        if (!CheckUntimed(state, [&] { return CheckWorkbook(sheet, results); }))
            return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPairs);
}
BENCHMARK(BM_SpreadsheetReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both reports of one Calculate each over the same pairs: pairs per second of the two. The
// workbook's verdicts are held to the text report written just before it.
void BM_BothReports(benchmark::State& state)
{
    ReportFolder folder;
    Platform platform;
    std::vector<int> results;
    for (auto _ : state) {
        OneReport<TextObj> text(platform);
        OneReport<ExcelObj> sheet(platform);
        const auto check = [&] {
            const std::string error = CheckTextReport(text, results);
            return error.empty() ? CheckWorkbook(sheet, results) : error;
        };
        if (!CheckUntimed(state, check))
            return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPairs);
}
BENCHMARK(BM_BothReports)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
