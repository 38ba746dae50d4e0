// Preprocessing a generated 100,000-line script: reading it into line objects, then walking
// every token out as the main parser would. Reported in lines per second.

#include <benchmark/benchmark.h>

#include <string>

#include "imageeditor/script/PreparserYacc.h"

namespace {

constexpr int ScriptLines = 100000;

// Structure block, conditions and pages in a mix that real scripts have.
const std::string& GeneratedScript()
{
    static const std::string script = [] {
        std::string s = "StructDef\n";
        int lines = 1;
        int field = 0;
        while (lines < ScriptLines / 2) {
            s += "$f" + std::to_string(field) + " 2 bytes ; a field\n";
            s += "$b" + std::to_string(field) + " 3 bits\n";
            s += "$p" + std::to_string(field) + " , $f" + std::to_string(field) + " , $b" +
                 std::to_string(field) + "\n";
            s += "#if $f" + std::to_string(field) + " == 0x10 || ! $b" + std::to_string(field) +
                 "\n";
            s += "$c" + std::to_string(field) + " , $f0 , 4 bytes , Offset 2 bits\n";
            s += "#endif\n";
            lines += 6;
            ++field;
        }
        s += "EndStruct\nBeginInfoBlock\nImage EOF Thru EOF At EOF\nEndInfoBlock\n";
        lines += 4;
        int page = 0;
        while (lines < ScriptLines) {
            s += "Page \"Page " + std::to_string(page) + "\"\n";
            s += "  EditNum $f" + std::to_string(page % field) + " , \"Value\\t1\" , HEX\n";
            s += "  /* a comment */ Title \"Settings\"\n";
            s += "EndPage\n";
            lines += 4;
            ++page;
        }
        return s;
    }();
    return script;
}

class ConstantConditions : public ConditionContext {
public:
    std::uint32_t EvaluateSymbol(std::string_view) override { return 1; }
};

void BM_PreprocessScript(benchmark::State& state)
{
    const std::string& script = GeneratedScript();
    ConstantConditions conditions;
    std::size_t tokens = 0;
    for (auto _ : state) {
        PreparserYacc preparser;
        preparser.ParseText(script);
        tokens = 0;
        while (preparser.NextToken(conditions))
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(double(ScriptLines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["tokens"] = double(tokens);
}

} // namespace

BENCHMARK(BM_PreprocessScript)->Unit(benchmark::kMillisecond);
