// The stuck-bit test over the full default range (12 MiB, four patterns per word) on the
// simulated aperture, against the same access pattern on a plain buffer of the same size:
// each word written and read back through a volatile pointer with each of the four
// patterns in turn. Both report bytes of the range per second; the paired run times both
// in turns and prints the simulated walk's speed in percent of the plain one's. Every run
// must pass: the simulated memory has no stuck bits, and the plain buffer reads back what
// was written.

#include <benchmark/benchmark.h>

#include "bench/AgainstReference.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/checks/MemoryTests.h"
#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t RANGE_BYTES = 0xC00000;

// Standard output sent elsewhere while the test draws its screen.
class QuietScreen {
public:
    QuietScreen() : saved_(::dup(1))
    {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietScreen()
    {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

private:
    int saved_;
};

// The simulated PC with graphics memory set up, for the length of one benchmark.
class SimulatedAperture {
public:
    SimulatedAperture()
        : pc_(sim::build_default_machine()),
          log_((std::filesystem::temp_directory_path() / "bench_graphics_memory.log").string())
    {
        reset_test_run_state();
        set_option_defaults();
        open_log_file(log_.c_str());
        reset_global_cmmgr();
        ready_ = g_cmmgr().Init(gfxBus, gfxDevice);
    }
    ~SimulatedAperture()
    {
        destroy_global_cmmgr();
        reset_test_run_state();
        std::filesystem::remove(log_);
    }
    bool Ready() const { return ready_; }

    // One stuck-bit subtest over the default range, its screen sent elsewhere; false when it
    // failed or stopped.
    bool StuckBitTest()
    {
        int stop = 0;
        const std::uint32_t failedBefore = g_test_run.failed_subsections;
        {
            QuietScreen quiet;
            begin_subsection("Graphics Memory Stuck Bit (memory_stuck_bit) ");
            stuck_bit_subtest();
            stop = end_subsection();
        }
        benchmark::DoNotOptimize(stop);
        g_test_run.current.test_number = 0;   // no limit on subsections across runs
        return stop == 0 && g_test_run.failed_subsections == failedBefore;
    }

private:
    dos::scoped_backend pc_;
    std::string log_;
    bool ready_ = false;
};

// The stuck-bit walk's access pattern on plain memory: false when a word read back wrong.
bool PlainStuckBitWalk(std::vector<std::uint32_t>& buffer)
{
    constexpr std::uint32_t patterns[] = {0xAAAAAAAA, 0x55555555, 0xFFFFFFFF, 0x00000000};
    volatile std::uint32_t* words = buffer.data();
    for (std::size_t i = 0; i < buffer.size(); ++i)
        for (const std::uint32_t p : patterns) {
            words[i] = p;
            if (words[i] != p)
                return false;
        }
    return true;
}

void StuckBitOnSimulatedAperture(benchmark::State& state)
{
    SimulatedAperture aperture;
    if (!aperture.Ready()) {
        state.SkipWithError("graphics memory set-up failed");
        return;
    }
    for (auto _ : state)
        if (!aperture.StuckBitTest())
            state.SkipWithError("the stuck-bit test failed on memory without faults");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * RANGE_BYTES);
}
BENCHMARK(StuckBitOnSimulatedAperture)->Unit(benchmark::kMillisecond);

void StuckBitPatternOnPlainMemory(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(RANGE_BYTES / 4);
    for (auto _ : state)
        if (!PlainStuckBitWalk(buffer))
            state.SkipWithError("plain memory read back wrong");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * RANGE_BYTES);
}
BENCHMARK(StuckBitPatternOnPlainMemory)->Unit(benchmark::kMillisecond);

// rate and plain_rate in bytes of the range per second; pct_of_plain at least 25 is the goal.
void StuckBitAgainstPlainMemory(benchmark::State& state)
{
    SimulatedAperture aperture;
    if (!aperture.Ready()) {
        state.SkipWithError("graphics memory set-up failed");
        return;
    }
    std::vector<std::uint32_t> buffer(RANGE_BYTES / 4);
    RunAgainstReference(state, double(RANGE_BYTES), "plain",
                        [&] {
                            if (!aperture.StuckBitTest())
                                state.SkipWithError("the stuck-bit test failed on memory without faults");
                        },
                        [&] {
                            if (!PlainStuckBitWalk(buffer))
                                state.SkipWithError("plain memory read back wrong");
                        });
}
BENCHMARK(StuckBitAgainstPlainMemory)->Unit(benchmark::kMillisecond);

} // namespace
