// Generating the text report and the spreadsheet report for the largest mode-set
// combination, Non-RB & HDMI(+RB) (35 x 53 = 1,855 pairs), on the shipped platform's
// figures, in a temporary folder. Reports pairs per second of the wall clock, which counts
// the wait for the file to reach the disk (the text report is written with fsync), as a user
// waits for it. Every report is checked: the file is there, and the text report holds one
// result line for each of the 1,855 pairs.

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
#include <string>
#include <system_error>
#include <unistd.h>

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

// The result lines of a text report's file ("Display 1: ..., Result: n").
int ResultLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Display 1: ", 0) == 0 && line.find(", Result: ") != std::string::npos)
            ++lines;
    return lines;
}

bool Written(const TextObj& report) { return ResultLines(report.GetFileName()) == kPairs; }
bool Written(const ExcelObj& report)
{
    std::error_code error;
    return std::filesystem::file_size(report.GetFileName(), error) > 0 && !error;
}

// Writes one report; the pairs it holds, or 0 when it was not written as it should be.
template <typename Report> int Generate(Platform& p)
{
    Report report(p.list, *p.platform);
    report.SetDisplayName("Display 1 - VGA", 1);
    report.SetDisplayName("Display 2 - HDMI", 2);
    const int written = report.Generate(kModeSet, "", kNonRbDisplay, kHdmiDisplay);
    const int pairs = written * report.Display1().count * report.Display2().count;
    const bool there = Written(report);
    // Gone before the next report, so that each check sees the file its own report wrote.
    std::error_code ignored;
    std::filesystem::remove(report.GetFileName(), ignored);
    return pairs == kPairs && there ? pairs : 0;
}

template <typename Report> void OneReport(benchmark::State& state)
{
    ReportFolder folder;
    Platform platform;
    std::int64_t pairs = 0;
    for (auto _ : state) {
        const int written = Generate<Report>(platform);
        if (written == 0) {
            state.SkipWithError("the report was not written");
            return;
        }
        pairs += written;
    }
    state.SetItemsProcessed(pairs);
}

void BM_TextReport(benchmark::State& state) { OneReport<TextObj>(state); }
BENCHMARK(BM_TextReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpreadsheetReport(benchmark::State& state) { OneReport<ExcelObj>(state); }
BENCHMARK(BM_SpreadsheetReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both reports of one Calculate each over the same pairs: pairs per second of the two.
void BM_BothReports(benchmark::State& state)
{
    ReportFolder folder;
    Platform platform;
    std::int64_t pairs = 0;
    for (auto _ : state) {
        const int text = Generate<TextObj>(platform);
        const int sheet = Generate<ExcelObj>(platform);
        if (text != kPairs || sheet != kPairs) {
            state.SkipWithError("a report was not written");
            return;
        }
        pairs += text;
    }
    state.SetItemsProcessed(pairs);
}
BENCHMARK(BM_BothReports)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
