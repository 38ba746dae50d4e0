// The stuck-bit test over the full default range (12 MiB, four patterns per word) on the
// simulated aperture, against memset plus a read pass over a plain buffer of the same size.
// Both report bytes of the range per second.

#include <benchmark/benchmark.h>

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/checks/MemoryTests.h"
#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"

#include <cstdio>
#include <cstring>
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

void StuckBitOnSimulatedAperture(benchmark::State& state)
{
    dos::scoped_backend pc(sim::build_default_machine());
    const std::string log = (std::filesystem::temp_directory_path() / "bench_graphics_memory.log").string();
    reset_test_run_state();
    set_option_defaults();
    open_log_file(log.c_str());
    reset_global_cmmgr();
    if (!g_cmmgr().Init(gfxBus, gfxDevice)) {
        state.SkipWithError("graphics memory set-up failed");
        return;
    }
    for (auto _ : state) {
        int stop = 0;
        {
            QuietScreen quiet;
            begin_subsection("Graphics Memory Stuck Bit (memory_stuck_bit) ");
            stuck_bit_subtest();
            stop = end_subsection();
        }
        benchmark::DoNotOptimize(stop);
        state.PauseTiming();
        g_test_run.current.test_number = 0;   // no limit on subsections across iterations
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * RANGE_BYTES);
    destroy_global_cmmgr();
    reset_test_run_state();
    std::filesystem::remove(log);
}
BENCHMARK(StuckBitOnSimulatedAperture)->Unit(benchmark::kMillisecond);

void MemsetAndReadPass(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(RANGE_BYTES / 4);
    for (auto _ : state) {
        std::memset(buffer.data(), 0xAA, RANGE_BYTES);
        std::uint32_t sum = 0;
        for (const std::uint32_t word : buffer)
            sum += word;
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * RANGE_BYTES);
}
BENCHMARK(MemsetAndReadPass)->Unit(benchmark::kMillisecond);

} // namespace
