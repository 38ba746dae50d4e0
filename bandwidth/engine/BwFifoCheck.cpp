// The FIFO and latency check: can each plane's first line and every line after it be
// fetched in time, alone and beside the other plane?

#include "bandwidth/engine/BwEngine.h"

namespace {

// The four figures of one plane: blocks per line, first-line time, blank time and
// line-fetch time.
struct PlaneFetch {
    std::uint32_t n = 0;
    std::uint32_t T = 0;
    std::uint32_t V = 0;
    std::uint32_t R = 0;
};

// Checks one present plane and computes its figures; false when the plane fails.
// firstFetch and blockFetch are the plane's own timing words.
bool CheckPlane(const BW_ENGINE& e, const BW_MODE& plane, std::uint32_t firstFetch,
                std::uint32_t blockFetch, PlaneFetch& out)
{
    const std::uint32_t d = plane.DotClock;
    if (d >= e.iCoreClock * 90u / 100u)
        return false;
    // A dot clock of 0 never gets here: the judgement refuses it first. The 128-fold
    // clock below can still wrap to 0 for absurd clocks; such a plane fails too.
    if (d == 0 || 128u * d == 0)
        return false;
    if (blockFetch + e.iXfer512Time > 512000u / d)
        return false;

    const std::uint32_t bytes = plane.HActive * plane.iBpp;
    out.n = bytes / 512u + (bytes % 512u != 0 ? 1u : 0u);

    out.T = (out.n - 1u) * blockFetch + firstFetch + 4u * e.iXfer64Time;
    // Unsigned: a VTotal below VActive wraps to a very long blank time.
    out.V = (plane.VTotal - plane.VActive - 1u) * plane.HTotal * 1000u / d;
    if (out.T > out.V)
        return false;

    out.R = e.iXfer512Time * out.n +
            (e.iIsochTimeslots * plane.HActive / (128u * d)) *
                (e.iCmdTime / 1000u + e.iXfer128Time) +
            e.iFiftyClockTime / 16u + 2u * e.iXfer64Time;
    return out.R <= plane.HActive * 1000u / d;
}

} // namespace

bool BwFifoCheck(const BW_ENGINE& e, BwPlanes pair)
{
    const BW_MODE& p0 = pair[0];
    const BW_MODE& p1 = pair[1];
    PlaneFetch f0;
    PlaneFetch f1;
    if (p0.HActive != 0 && !CheckPlane(e, p0, e.iFirstFetchTime0, e.iBlockFetchTime0, f0))
        return false;
    if (p1.HActive != 0 && !CheckPlane(e, p1, e.iFirstFetchTime1, e.iBlockFetchTime1, f1))
        return false;
    if (p0.HActive == 0 || p1.HActive == 0)
        return true;

    const std::uint32_t shorterBlank = f0.V < f1.V ? f0.V : f1.V;
    if (f0.T + f1.T > shorterBlank)
        return false;

    const std::uint32_t a = p0.HActive;
    const std::uint32_t d = p0.DotClock;
    const std::uint32_t b = p1.HActive;
    const std::uint32_t ec = p1.DotClock;
    const std::uint32_t x = e.iXfer512Time;
    if ((b * f0.n / a) * x + f1.R > b * 1000u / ec)
        return false;
    if ((a * f1.n / b) * x + f0.R > a * 1000u / d)
        return false;
    return true;
}
