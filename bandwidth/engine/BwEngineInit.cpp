// Operation 0: takes the platform and video figures and computes every timing word.

#include "bandwidth/engine/BwEngine.h"

namespace {

constexpr std::uint32_t kFrequencies[BW_FREQUENCY_COUNT] = {333, 400, 533, 667, 800};
constexpr std::uint32_t kLatencies[BW_FREQUENCY_COUNT] = {6000, 8000, 8000, 10000, 12000};
constexpr std::uint32_t kIsochLatency1[BW_FREQUENCY_COUNT] = {0, 200, 200, 225, 225};
constexpr std::uint32_t kIsochLatency2[BW_FREQUENCY_COUNT] = {0, 300, 300, 350, 350};

// Index of the latency entry for a memory frequency: the entry of that frequency; for a
// frequency the table does not hold, the entry of the highest table frequency below it,
// and the first entry below the table's first frequency.
int LatencyIndex(const BW_ENGINE& engine, std::uint32_t f)
{
    int k = 0;
    for (int i = 0; i < BW_FREQUENCY_COUNT; ++i) {
        if (engine.iFrequency[i] == f)
            return i;
        if (engine.iFrequency[i] < f)
            k = i;
    }
    return k;
}

// Quotient of an unsigned division; a zero divisor (a channel count whose 16-fold
// product is 0) gives 0.
std::uint32_t Quotient(std::uint32_t a, std::uint32_t b)
{
    return b == 0 ? 0 : a / b;
}

} // namespace

void BwEngineInit(BW_ENGINE* engine, const std::uint32_t* platform, const std::uint32_t* video)
{
    if (engine == nullptr || platform == nullptr || video == nullptr)
        return;
    BW_ENGINE& e = *engine;

    e.iMemFrequency = platform[0];
    e.iMemChannels = platform[1];
    e.iFrequencyCount = platform[2];
    e.iCoreClock = platform[3];
    e.dSingleChannelMemEfficiency = platform[4];
    e.dDualChannelMemEfficiency = platform[5];
    e.iPixelClockPipeA = platform[6];
    e.iDoubleWideSupportedOnA = platform[7];
    e.iPixelClockPipeB = platform[8];
    e.iDoubleWideSupportedOnB = platform[9];
    e.bIsochSupported = platform[10];
    e.iIsochTimeslots = platform[11];
    e.bLTSupported = platform[12];
    e.bHWVLDSupported = platform[13];
    e.iCursorSize = platform[14];
    e.iCursorBpp = 4;
    e.iBytesPerTransfer = 8;

    e.iVideoSourceX = video[0];
    e.iVideoSourceY = video[1];
    e.iVideoReserved = video[2];
    e.iVideoK1 = video[3];
    e.iVideoK2 = video[4];
    e.iVideoK3 = video[5];
    e.iVideoSourceX = 1920;
    e.iVideoSourceY = 1080;
    e.iVideoK1 = 550;
    e.iVideoK2 = 3725;
    e.iVideoK3 = 544;

    for (int i = 0; i < BW_FREQUENCY_COUNT; ++i) {
        e.iFrequency[i] = kFrequencies[i];
        e.iLatency[i] = kLatencies[i];
        e.iIsochLatency1[i] = kIsochLatency1[i];
        e.iIsochLatency2[i] = kIsochLatency2[i];
    }

    const std::uint32_t f = e.iMemFrequency;
    const std::uint32_t n = 16u * e.iMemChannels;
    const std::uint32_t lat = e.iLatency[LatencyIndex(e, f)];

    // Signed division; a frequency of 0 gives a clock time of 0.
    const std::int32_t fs = static_cast<std::int32_t>(f);
    const std::uint32_t ck = fs == 0 ? 0 : static_cast<std::uint32_t>(2000 / fs);
    e.iClockTime = ck;

    e.iCmdTime = 6u * ck;
    e.iXfer64Time = Quotient(64u * ck, n);
    e.iXfer128Time = Quotient(128u * ck, n);
    e.iXfer512Time = Quotient(512u * ck, n);
    e.iFiftyClockTime = 50u * ck;
    e.iFirstFetchTime1 = 100u * ck + (lat * ck) / 1000u;
    e.iFirstFetchTime0 = (2u * lat * ck) / 1000u + e.iXfer512Time + 200u * ck;
    e.iBlockFetchTime1 = (3u * lat * ck) / 1000u + e.iXfer512Time + e.iXfer128Time + 6u * ck;
    e.iBlockFetchTime0 =
        (5u * lat * ck) / 1000u + e.iXfer128Time + 3u * e.iXfer512Time + 6u * ck;
}
