// Preprocessing a generated script of 25,000, 50,000 and 100,000 lines: reading it into line
// objects, then walking every token out as the main parser would. Reported in lines per
// second and in percent of the goal of 1M lines per second (pct_of_goal), at every length,
// so that the rates show whether the time grows linearly with the length. Every pass must
// read one line object for each of the script's lines and hand out the same tokens.

#include <benchmark/benchmark.h>

#include "bench/AgainstReference.h"
#include "bench/GeneratedScript.h"
#include "imageeditor/script/PreparserYacc.h"

#include <algorithm>

namespace {

class ConstantConditions : public ConditionContext {
public:
    std::uint32_t EvaluateSymbol(std::string_view) override { return 1; }
};

void BM_PreprocessScript(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& script = bench_script::GeneratedScript(lines);
    ConstantConditions conditions;
    // Every line of the generated script holds tokens or a directive.
    const auto scriptLines = static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n'));
    std::size_t firstTokens = 0;
    std::size_t tokens = 0;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        PreparserYacc preparser;
        preparser.ParseText(script);
        tokens = 0;
        while (preparser.NextToken(conditions))
            ++tokens;
        benchmark::DoNotOptimize(tokens);
        if (firstTokens == 0)
            firstTokens = tokens;
        if (preparser.GetLineCount() != scriptLines || tokens == 0 || tokens != firstTokens) {
            state.SkipWithError("the script was not read whole");
            return;
        }
    }
    ReportAgainstGoal(state, double(lines) * double(state.iterations()), ThreadSeconds() - start, 1e6);
    state.counters["lines_per_second"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["tokens"] = double(tokens);
}

} // namespace

BENCHMARK(BM_PreprocessScript)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
