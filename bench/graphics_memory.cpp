// The stuck-bit test over the full default range (12 MiB, four patterns per word) on the
// simulated aperture, against the same access pattern on a plain buffer of the same size:
// each word written and read back through a volatile pointer with each of the four
// patterns in turn. Both report bytes of the range per second; the paired run times both
// in turns and prints the simulated walk's speed in percent of the plain one's. Every run
// must pass: the simulated memory has no stuck bits, and the plain buffer reads back what
// was written. And every run must have walked the whole range: before each walk the range
// is filled with a byte no pattern has, and after it every word must hold the last pattern
// (bench/WalkedRegionCheck.h); the filling and the check are not timed.

#include <benchmark/benchmark.h>

#include "bench/AgainstReference.h"
#include "bench/SimulatedAperture.h"
#include "bench/WalkedRegionCheck.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t RANGE_BYTES = 0xC00000;

// The stuck-bit walk's access pattern on plain memory: false when a word read back wrong.
bool PlainStuckBitWalk(std::vector<std::uint32_t>& buffer)
{
    volatile std::uint32_t* words = buffer.data();
    for (std::size_t i = 0; i < buffer.size(); ++i)
        for (const std::uint32_t p : bench_check::StuckBitPatterns) {
            words[i] = p;
            if (words[i] != p)
                return false;
        }
    return true;
}

void MarkUnwalked(std::vector<std::uint32_t>& buffer)
{
    std::memset(buffer.data(), bench_check::UnwalkedByte, buffer.size() * sizeof buffer[0]);
}

std::string CheckWalked(const std::vector<std::uint32_t>& buffer)
{
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(buffer.data()),
                                              buffer.size() * sizeof buffer[0]);
    return bench_check::CheckWalkedRegion(bytes, bench_check::StuckBitLastPattern);
}

void StuckBitOnSimulatedAperture(benchmark::State& state)
{
    bench_sim::SimulatedAperture aperture;
    if (!aperture.Ready()) {
        state.SkipWithError("graphics memory set-up failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        aperture.MarkUnwalked(RANGE_BYTES);
        state.ResumeTiming();
        const bool passed = aperture.StuckBitTest();
        state.PauseTiming();
        const std::string walked = aperture.CheckWalked(RANGE_BYTES);
        state.ResumeTiming();
        if (!passed || !walked.empty()) {
            state.SkipWithError(passed ? walked.c_str() : "the stuck-bit test failed on memory without faults");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * RANGE_BYTES);
}
BENCHMARK(StuckBitOnSimulatedAperture)->Unit(benchmark::kMillisecond);

void StuckBitPatternOnPlainMemory(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(RANGE_BYTES / 4);
    for (auto _ : state) {
        state.PauseTiming();
        MarkUnwalked(buffer);
        state.ResumeTiming();
        const bool passed = PlainStuckBitWalk(buffer);
        state.PauseTiming();
        const std::string walked = CheckWalked(buffer);
        state.ResumeTiming();
        if (!passed || !walked.empty()) {
            state.SkipWithError(passed ? walked.c_str() : "plain memory read back wrong");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * RANGE_BYTES);
}
BENCHMARK(StuckBitPatternOnPlainMemory)->Unit(benchmark::kMillisecond);

// rate and plain_rate in bytes of the range per second; pct_of_plain at least 25 is the goal.
void StuckBitAgainstPlainMemory(benchmark::State& state)
{
    bench_sim::SimulatedAperture aperture;
    if (!aperture.Ready()) {
        state.SkipWithError("graphics memory set-up failed");
        return;
    }
    std::vector<std::uint32_t> buffer(RANGE_BYTES / 4);
    aperture.MarkUnwalked(RANGE_BYTES);
    MarkUnwalked(buffer);
    std::string error;
    RunAgainstReference(
        state, double(RANGE_BYTES), "plain",
        [&] {
            if (!aperture.StuckBitTest() && error.empty())
                error = "the stuck-bit test failed on memory without faults";
        },
        [&] {
            if (!PlainStuckBitWalk(buffer) && error.empty())
                error = "plain memory read back wrong";
        },
        [&] {
            if (error.empty())
                error = aperture.CheckWalked(RANGE_BYTES);
            if (error.empty())
                error = CheckWalked(buffer);
            aperture.MarkUnwalked(RANGE_BYTES);
            MarkUnwalked(buffer);
            return error;
        });
}
BENCHMARK(StuckBitAgainstPlainMemory)->Unit(benchmark::kMillisecond);

} // namespace
