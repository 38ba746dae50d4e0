// Judging every pair of every mode-table combination through the engine interface:
// each of the four tables with itself and each of the six pairs of tables. Reports pairs
// judged per second. Before each pass every verdict is cleared; after it the pairs that got
// a verdict are counted and their verdicts tallied, and both must match what the benchmark
// keeps: the pairs of every list (from the tables' rows) and the tally of an untimed pass.

#include "bandwidth/engine/KivDriver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// Caller-owned pair list of a given length.
class PairList {
public:
    explicit PairList(std::size_t nodes) : nodes_(nodes), modes_(2 * nodes)
    {
        for (std::size_t i = 0; i < nodes; ++i) {
            nodes_[i].pDisplay1 = &modes_[2 * i];
            nodes_[i].pDisplay2 = &modes_[2 * i + 1];
            nodes_[i].pNext = i + 1 < nodes ? &nodes_[i + 1] : nullptr;
        }
    }
    BW_MODE_PAIR* Head() { return &nodes_[0]; }
    std::size_t Size() const { return nodes_.size(); }

private:
    std::vector<BW_MODE_PAIR> nodes_;
    std::vector<BW_MODE> modes_;
};

struct Combination {
    std::uint32_t flags;
    PairList list;
};

// The shipped platform's figures.
BwContextBlock& Platform()
{
    static BwContextBlock block;
    BW_PLATFORM_PARAMETERS& p = *block.Context().pPlatformParameters;
    p.iMemFrequency = 800;
    p.iMemChannels = 1;
    p.dSingleChannelMemEfficiency = 65;
    p.dDualChannelMemEfficiency = 60;
    p.bIsochSupported = 1;
    p.iIsochTimeslots = 10;
    p.iCursorSize = 64;
    block.Context().pDisplayParameters->iPortForPlaneA = 4;
    return block;
}

std::vector<Combination> AllCombinations(KivDriver& driver)
{
    const std::uint32_t flags[] = {1, 2, 4, 8, 3, 5, 9, 6, 10, 12};
    std::vector<Combination> all;
    for (std::uint32_t f : flags) {
        std::uint32_t count = 0;
        const BW_MODE* t1 = nullptr;
        const BW_MODE* t2 = nullptr;
        driver.SelectModeTables(f, &count, &t1, &t2);
        if (count == 1)
            t2 = t1;
        auto rows = [](const BW_MODE* t) {
            std::size_t n = 0;
            while (t[n].HActive != BW_MODE_TABLE_END)
                ++n;
            return n;
        };
        all.push_back({f, PairList((rows(t1) + 1) * (rows(t2) + 1) - 1)});
    }
    return all;
}

// No verdict yet: a value that is none of the engine's verdicts.
constexpr std::int32_t NoVerdict = -1;

// The pairs of a pass that got a verdict, and how many got each.
struct Tally {
    std::int64_t judged = 0;
    std::map<std::int32_t, std::int64_t> verdicts;
    bool operator==(const Tally&) const = default;
};

void ClearVerdicts(std::vector<Combination>& all)
{
    for (Combination& c : all)
        for (BW_MODE_PAIR* node = c.list.Head(); node; node = node->pNext)
            node->iVerdict = NoVerdict;
}

Tally CountVerdicts(std::vector<Combination>& all)
{
    Tally tally;
    for (Combination& c : all)
        for (BW_MODE_PAIR* node = c.list.Head(); node; node = node->pNext)
            if (node->iVerdict != NoVerdict) {
                ++tally.judged;
                ++tally.verdicts[node->iVerdict];
            }
    return tally;
}

// Runs `pass` over every list once untimed, to keep its tally (every pair of every list must
// have been judged), then timed; every timed pass must give the kept tally.
template <class Pass>
void JudgeEveryPass(benchmark::State& state, std::vector<Combination>& all, Pass pass)
{
    std::int64_t listed = 0;
    for (const Combination& c : all)
        listed += static_cast<std::int64_t>(c.list.Size());
    ClearVerdicts(all);
    pass();
    const Tally kept = CountVerdicts(all);
    if (kept.judged != listed) {
        state.SkipWithError("the engine left pairs of the lists without a verdict");
        return;
    }
    std::int64_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearVerdicts(all);
        state.ResumeTiming();
        pass();
        benchmark::ClobberMemory();
        state.PauseTiming();
        const Tally tally = CountVerdicts(all);
        state.ResumeTiming();
        if (!(tally == kept)) {
            state.SkipWithError("a pass gave other verdicts than the first");
            return;
        }
        pairs += tally.judged;
    }
    state.SetItemsProcessed(pairs);
    state.counters["pairs_per_pass"] = static_cast<double>(kept.judged);
}

// Builds and judges every list with the engine's list operation.
void BM_FillAndEvaluateEveryCombination(benchmark::State& state)
{
    KivDriver driver;
    BW_CONTEXT& context = Platform().Context();
    driver.Initialize(&context);
    std::vector<Combination> all = AllCombinations(driver);
    JudgeEveryPass(state, all, [&] {
        for (Combination& c : all)
            driver.FillAndEvaluatePairs(c.list.Head(), c.flags, &context, 4, 0);
    });
}
BENCHMARK(BM_FillAndEvaluateEveryCombination);

// Judges the filled lists pair by pair with the port classes, as the reports do.
void BM_EvaluatePairsEveryCombination(benchmark::State& state)
{
    KivDriver driver;
    BW_CONTEXT& context = Platform().Context();
    driver.Initialize(&context);
    std::vector<Combination> all = AllCombinations(driver);
    for (Combination& c : all)
        driver.FillAndEvaluatePairs(c.list.Head(), c.flags, &context, 4, 0);
    JudgeEveryPass(state, all, [&] {
        for (Combination& c : all)
            driver.EvaluatePairs(c.list.Head(), &context);
    });
}
BENCHMARK(BM_EvaluatePairsEveryCombination);

} // namespace
