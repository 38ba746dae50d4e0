// Field reads and pattern search over a 16 MiB image; the search is compared with memmem
// on the same data, and the paired runs print its speed in percent of memmem's
// (pct_of_memmem). Every search must hit the signature where it lies, and every pass of
// field reads must sum to what the image's bytes give when read directly.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/AgainstReference.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/FindPattern.h"

namespace {

constexpr std::uint32_t ImageSize = 16u << 20;
const char Signature[] = "$VBT";

// Random bytes with the signature only in the last bytes, so each search scans it all.
const std::vector<std::uint8_t>& RandomImage()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(ImageSize);
        std::mt19937 random(1);
        for (auto& x : b)
            x = std::uint8_t(random());
        for (std::size_t i = 0; i + 4 <= b.size(); ++i)
            if (std::memcmp(&b[i], Signature, 4) == 0)
                b[i] = 0;
        std::memcpy(&b[ImageSize - 4], Signature, 4);
        return b;
    }();
    return bytes;
}

// A padded ROM: mostly 0x24 ('$'), so nearly every byte starts a partial match.
const std::vector<std::uint8_t>& DollarImage()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(ImageSize, '$');
        std::memcpy(&b[ImageSize - 4], Signature, 4);
        return b;
    }();
    return bytes;
}

void SearchWithFindPattern(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    const auto* pattern = reinterpret_cast<const std::uint8_t*>(Signature);
    for (auto _ : state) {
        std::uint32_t at = FindPattern(bytes.data(), 0, ImageSize, pattern, 4);
        benchmark::DoNotOptimize(at);
        if (at != ImageSize - 4)
            state.SkipWithError("signature not found");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * ImageSize);
}

void SearchWithMemmem(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        const void* at = memmem(bytes.data(), ImageSize, Signature, 4);
        benchmark::DoNotOptimize(at);
        if (at != bytes.data() + ImageSize - 4)
            state.SkipWithError("signature not found");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * ImageSize);
}

// FindPattern and memmem in turns over the same image.
void SearchAgainstMemmem(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    const auto* pattern = reinterpret_cast<const std::uint8_t*>(Signature);
    RunAgainstReference(
        state, double(ImageSize), "memmem",
        [&] {
            std::uint32_t at = FindPattern(bytes.data(), 0, ImageSize, pattern, 4);
            benchmark::DoNotOptimize(at);
            if (at != ImageSize - 4)
                state.SkipWithError("signature not found");
        },
        [&] {
            const void* at = memmem(bytes.data(), ImageSize, Signature, 4);
            benchmark::DoNotOptimize(at);
            if (at != bytes.data() + ImageSize - 4)
                state.SkipWithError("memmem missed the signature");
        });
}

void BM_FindPattern_Random(benchmark::State& state) { SearchWithFindPattern(state, RandomImage()); }
void BM_FindPattern_Random_Against_Memmem(benchmark::State& state) { SearchAgainstMemmem(state, RandomImage()); }
void BM_FindPattern_Dollars_Against_Memmem(benchmark::State& state) { SearchAgainstMemmem(state, DollarImage()); }
void BM_Memmem_Random(benchmark::State& state) { SearchWithMemmem(state, RandomImage()); }
void BM_FindPattern_Dollars(benchmark::State& state) { SearchWithFindPattern(state, DollarImage()); }
void BM_Memmem_Dollars(benchmark::State& state) { SearchWithMemmem(state, DollarImage()); }

// The sum of the fields of `bits` bits at bit 3 of every byte before `last`, read straight
// from the bytes (little-endian, bit 0 the least significant).
std::uint32_t DirectFieldSum(const std::vector<std::uint8_t>& bytes, std::uint32_t bits, std::uint32_t last)
{
    const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
    std::uint32_t sum = 0;
    for (std::uint32_t at = 0; at < last; ++at) {
        std::uint64_t word = 0;
        for (int i = 4; i >= 0; --i)
            word = (word << 8) | bytes[at + std::uint32_t(i)];
        sum += std::uint32_t((word >> 3) & mask);
    }
    return sum;
}

// Reads fields of state.range(0) bits at every byte and at a bit offset of 3.
void BM_GetDWORD(benchmark::State& state)
{
    BinaryData image;
    image.Assign(RandomImage());
    const std::uint32_t bits = std::uint32_t(state.range(0));
    const BitAddress size(0, bits);
    const std::uint32_t last = ImageSize - 5;
    const std::uint32_t expected = DirectFieldSum(RandomImage(), bits, last);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::uint32_t at = 0; at < last; ++at)
            sum += image.GetDWORD(BitAddress(at, 3), size);
        benchmark::DoNotOptimize(sum);
        if (sum != expected)
            state.SkipWithError("the fields read differ from the image's bytes");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * last);
}

// Copies the image in 16-byte aligned fields; the copies' bytes must sum to the image's.
void BM_GetData(benchmark::State& state)
{
    BinaryData image;
    image.Assign(RandomImage());
    const BitAddress size(16, 0);
    std::uint64_t expected = 0;
    for (std::uint8_t byte : RandomImage())
        expected += byte;
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::uint32_t at = 0; at < ImageSize; at += 16) {
            auto data = image.GetData(BitAddress(at, 0), size);
            benchmark::DoNotOptimize(data.data());
            for (std::size_t i = 0; i < 16 && i < data.size(); ++i)
                sum += data[i];
        }
        if (sum != expected)
            state.SkipWithError("the fields copied differ from the image's bytes");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * ImageSize);
}

} // namespace

BENCHMARK(BM_FindPattern_Random)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memmem_Random)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPattern_Dollars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memmem_Dollars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPattern_Random_Against_Memmem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPattern_Dollars_Against_Memmem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetDWORD)->Arg(8)->Arg(12)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetData)->Unit(benchmark::kMillisecond);
