// The frame CRC against zlib's crc32 (the common reflected CRC-32) over the same 16 MiB
// buffer, in bytes per second; the paired run times both in turns and prints the frame
// CRC's speed in percent of zlib's.

#include "bench/AgainstReference.h"
#include "diagnostics/device/FrameCrc.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t frame_bytes = 16u << 20;

const std::vector<std::uint8_t>& frame()
{
    static const std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> b(frame_bytes);
        std::uint32_t x = 0x12345678;
        for (auto& byte : b) {
            x = x * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(x >> 16);
        }
        return b;
    }();
    return buffer;
}

void BM_crc_compute(benchmark::State& state)
{
    const auto& buffer = frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc_compute(buffer.data(), buffer.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void BM_zlib_crc32(benchmark::State& state)
{
    const auto& buffer = frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, buffer.data(), static_cast<uInt>(buffer.size())));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

// rate and zlib_rate in bytes per second; pct_of_zlib at least 50 is the goal.
void BM_crc_compute_against_zlib(benchmark::State& state)
{
    const auto& buffer = frame();
    RunAgainstReference(
        state, double(buffer.size()), "zlib",
        [&] { benchmark::DoNotOptimize(crc_compute(buffer.data(), buffer.size())); },
        [&] { benchmark::DoNotOptimize(crc32(0L, buffer.data(), static_cast<uInt>(buffer.size()))); });
}

} // namespace

BENCHMARK(BM_crc_compute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zlib_crc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_crc_compute_against_zlib)->Unit(benchmark::kMillisecond);
