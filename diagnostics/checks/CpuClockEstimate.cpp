/*
 * Estimates the processor clock in MHz. estimate_cpu_clock takes five tsc_sample readings of the
 * time-stamp counter against the DOS clock over 500 ms delays, discards the first two and averages
 * the rest. It then snaps the average to the nearest entry of known_clocks.
 */
#include "diagnostics/framework/Output.h"
#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/checks/CpuInfo.h"
#include "host/dos/Clock.h"
#include "host/dos/Cpu.h"

#include <cstdlib>

namespace {

constexpr std::uint32_t known_clocks[] = {75,   90,   100,  120,  133,  150,  166,  180,  200,  233,  266,  300,
                                          333,  350,  366,  400,  1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000,
                                          2200, 2260, 2400, 2500, 2530, 2600, 2660, 2800, 3000, 3060, 3200};
constexpr std::uint32_t SNAP_LIMIT = 3200 + 15;
constexpr std::uint32_t MINUTE_HUNDREDTHS = 6000;

// The DOS time of day (int 21h AH=2Ch) within the minute: seconds x 100 + hundredths.
std::uint32_t dos_time_hundredths()
{
    RealModeRegisters regs{};
    regs.set_ah(0x2C);
    real_mode_interrupt(0x21, &regs);
    return std::uint32_t{regs.dh()} * 100 + regs.dl();
}

}  // namespace

std::uint32_t elapsed_hundredths(std::uint32_t start, std::uint32_t end)
{
    // Handles one wrap of the minute: start 5990 and end 20 give 30.
    return end < start ? end + MINUTE_HUNDREDTHS - start : end - start;
}

std::uint32_t tsc_sample(std::uint32_t* elapsed, std::uint32_t* ticks)
{
    const std::uint32_t start = dos_time_hundredths();
    const std::uint32_t first = static_cast<std::uint32_t>(dos::rdtsc());
    dos::delay_ms(500);
    const std::uint32_t end = dos_time_hundredths();
    const std::uint32_t last = static_cast<std::uint32_t>(dos::rdtsc());
    ScrPrint("start: %08d\nend:   %08d\n", static_cast<int>(start), static_cast<int>(end));
    *elapsed = elapsed_hundredths(start, end);
    *ticks = last - first;
    // Only the low 32 bits of the counter are kept; the unsigned difference stays right across one
    // wrap of those bits.
    return *ticks;
}

std::uint32_t clock_estimate(std::uint32_t ticks, std::uint32_t elapsed)
{
    // A DOS clock that did not move gives no estimate.
    if (elapsed == 0)
        return 0;
    // ticks / 10000 per hundredth of a second is millions of ticks per second, i.e. MHz. For
    // example, 1,000,000,000 ticks over 50 hundredths give 100000 / 50 = 2000. A remainder above
    // half the divisor rounds up.
    const std::uint32_t q = ticks / 10000;
    std::uint32_t estimate = q / elapsed;
    if (q % elapsed > elapsed / 2)
        ++estimate;
    return estimate;
}

std::uint32_t nearest_known_clock(std::uint32_t average)
{
    // Averages above the table's reach are returned as they are.
    if (average > SNAP_LIMIT)
        return average;
    std::uint32_t best = known_clocks[0];
    for (std::uint32_t clock : known_clocks) {
        const auto distance = [&](std::uint32_t c) { return c > average ? c - average : average - c; };
        // The strict comparison keeps the smaller of two equally near clocks, so 1450 snaps to
        // 1400.
        if (distance(clock) < distance(best))
            best = clock;
    }
    return best;
}

std::uint32_t estimate_cpu_clock()
{
    std::uint32_t sum = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint32_t elapsed = 0, ticks = 0;
        tsc_sample(&elapsed, &ticks);
        if (i >= 2)
            sum += clock_estimate(ticks, elapsed);
    }
    std::uint32_t average = sum / 3;
    // Rounds the sum of three to the nearest: 6002 gives 2000 remainder 2, so 2001.
    if (sum % 3 == 2)
        ++average;
    return nearest_known_clock(average);
}
