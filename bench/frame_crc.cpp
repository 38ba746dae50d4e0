// The frame CRC against zlib's crc32 (the common reflected CRC-32) over the same 16 MiB
// buffer, in bytes per second; the paired run times both in turns and prints the frame
// CRC's speed in percent of zlib's. zlib's CRC is another variant and serves as a speed
// reference only: every frame CRC computed is checked against a bitwise loop of the frame
// CRC, and every zlib CRC against a bitwise loop of the common CRC-32.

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

// The frame CRC of the frame, one bit a step: what crc_compute must give.
std::uint32_t bitwise_crc()
{
    static const std::uint32_t crc = [] {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const std::uint8_t byte : frame()) {
            c ^= std::uint32_t{byte} << 24;
            for (int bit = 0; bit < 8; ++bit)
                c = (c << 1) ^ (CRC_POLYNOMIAL & (0u - (c >> 31)));
        }
        return ~c;
    }();
    return crc;
}

// The common reflected CRC-32 of the frame, one bit a step: what zlib must give.
std::uint32_t zlib_crc()
{
    static const std::uint32_t crc = [] {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const std::uint8_t byte : frame()) {
            c ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    }();
    return crc;
}

void check_frame_crc(benchmark::State& state, std::uint32_t crc)
{
    if (crc != bitwise_crc())
        state.SkipWithError("the frame CRC differs from the bitwise loop's");
}

void check_zlib_crc(benchmark::State& state, std::uint32_t crc)
{
    if (crc != zlib_crc())
        state.SkipWithError("zlib's CRC differs from the bitwise loop's");
}

void BM_crc_compute(benchmark::State& state)
{
    const auto& buffer = frame();
    bitwise_crc();
    for (auto _ : state) {
        const std::uint32_t crc = crc_compute(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(crc);
        check_frame_crc(state, crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void BM_zlib_crc32(benchmark::State& state)
{
    const auto& buffer = frame();
    zlib_crc();
    for (auto _ : state) {
        const auto crc = static_cast<std::uint32_t>(crc32(0L, buffer.data(), static_cast<uInt>(buffer.size())));
        benchmark::DoNotOptimize(crc);
        check_zlib_crc(state, crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

// rate and zlib_rate in bytes per second; pct_of_zlib at least 50 is the goal.
void BM_crc_compute_against_zlib(benchmark::State& state)
{
    const auto& buffer = frame();
    bitwise_crc();
    zlib_crc();
    RunAgainstReference(
        state, double(buffer.size()), "zlib",
        [&] {
            const std::uint32_t crc = crc_compute(buffer.data(), buffer.size());
            benchmark::DoNotOptimize(crc);
            check_frame_crc(state, crc);
        },
        [&] {
            const auto crc = static_cast<std::uint32_t>(crc32(0L, buffer.data(), static_cast<uInt>(buffer.size())));
            benchmark::DoNotOptimize(crc);
            check_zlib_crc(state, crc);
        });
}

} // namespace

BENCHMARK(BM_crc_compute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zlib_crc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_crc_compute_against_zlib)->Unit(benchmark::kMillisecond);
