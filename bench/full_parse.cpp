// The full parse of a generated script of 25,000, 50,000 and 100,000 lines into a document
// over an image: the preprocessor, the main grammar and the layout of every field, list and
// page. Reported in lines per second and in percent of the goal of 500k lines per second
// (pct_of_goal), at every length, so that the rates show whether the time grows linearly
// with the length.
//
// BM_FullParseHeapKept runs the same parse while the C library keeps the freed top of its
// heap instead of giving it back to the system after each release of the last parse
// (M_TRIM_THRESHOLD). Its difference to BM_FullParse is what that trimming, and faulting the
// same memory in again, costs a parse that follows right on the release of the last one.
//
// Every parse must build every page of the script.

#include <benchmark/benchmark.h>

#include "bench/AgainstReference.h"
#include "bench/GeneratedScript.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"
#include "imageeditor/script/ZulYacc.h"
#include "scriptvalues/Except_Base.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t IMAGE_BYTES = 0x20000;

// A document opened over a zeroed image whose link file names the generated script, in a
// folder under TMPDIR that is removed at the end.
class OpenedDocument {
public:
    explicit OpenedDocument(const std::string& script)
        : folder_(std::filesystem::temp_directory_path() / "bench_full_parse")
    {
        std::filesystem::create_directories(folder_);
        const std::string image = (folder_ / "image.dat").string();
        const std::string scriptPath = (folder_ / "script.zsf").string();
        std::ofstream(image, std::ios::binary).write(std::vector<char>(IMAGE_BYTES).data(), IMAGE_BYTES);
        std::ofstream(scriptPath, std::ios::binary) << script;
        WriteLinkFile(image, scriptPath);
        opened_ = doc_.OnOpenDocument(image.c_str());
    }
    ~OpenedDocument()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    bool Opened() const { return opened_; }
    CZulDoc& Document() { return doc_; }

private:
    std::filesystem::path folder_;
    CZulDoc doc_;
    bool opened_ = false;
};

void FullParse(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& script = bench_script::GeneratedScript(lines);
    OpenedDocument opened(script);
    if (!opened.Opened()) {
        state.SkipWithError("the generated script did not parse");
        return;
    }
    CZulDoc& doc = opened.Document();
    // The generated script's pages stand side by side, each on a line beginning "Page ".
    std::size_t pages = script.rfind("Page \"", 0) == 0 ? 1 : 0;
    for (std::size_t at = script.find("\nPage \""); at != std::string::npos; at = script.find("\nPage \"", at + 1))
        ++pages;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        doc.ReleaseScript();
        try {
            ZulYacc parser(doc);
            parser.ParseText(script);
        } catch (const Except_Base& e) {
            state.SkipWithError(e.GetDescription());
            return;
        }
        benchmark::DoNotOptimize(doc.GetPages().GetCount());
        if (doc.GetPages().GetCount() != pages) {
            state.SkipWithError("the parse did not build every page");
            return;
        }
    }
    ReportAgainstGoal(state, double(lines) * double(state.iterations()), ThreadSeconds() - start, 500e3);
    state.counters["lines_per_second"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages"] = double(doc.GetPages().GetCount());
}

void BM_FullParse(benchmark::State& state)
{
    FullParse(state);
}

void BM_FullParseHeapKept(benchmark::State& state)
{
    // The C library's default threshold is 128 KiB; setting it also ends its own adjustment
    // of the threshold, so this benchmark runs after BM_FullParse.
    constexpr int DefaultTrimThreshold = 128 * 1024;
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    FullParse(state);
    mallopt(M_TRIM_THRESHOLD, DefaultTrimThreshold);
}

} // namespace

BENCHMARK(BM_FullParse)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullParseHeapKept)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
