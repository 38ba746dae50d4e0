// Preprocessing a generated script of 25,000, 50,000 and 100,000 lines: reading it into line
// objects, then walking every token out as the main parser would. Reported in lines per
// second (the goal: at least 1M at 100,000 lines, and the same rate at every length).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "imageeditor/script/PreparserYacc.h"

namespace {

// Structure block, conditions and pages in a mix that real scripts have.
std::string MakeScript(int ScriptLines)
{
    {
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
    }
}

const std::string& GeneratedScript(int lines)
{
    static std::map<int, std::string> scripts;
    auto it = scripts.find(lines);
    if (it == scripts.end())
        it = scripts.emplace(lines, MakeScript(lines)).first;
    return it->second;
}

class ConstantConditions : public ConditionContext {
public:
    std::uint32_t EvaluateSymbol(std::string_view) override { return 1; }
};

void BM_PreprocessScript(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& script = GeneratedScript(lines);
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
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["tokens"] = double(tokens);
}

} // namespace

BENCHMARK(BM_PreprocessScript)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
