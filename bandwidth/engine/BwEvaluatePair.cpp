// Operations 1 and 7: the verdict for one pair of planes, and the verdict with the
// re-check at a 1920 x 1080 video source.

#include "bandwidth/engine/BwEngine.h"

namespace {

// The port test of one plane, present or not; a present plane also needs a dot clock.
bool ExceedsPortLimit(const BW_MODE& plane)
{
    if (plane.iPortClass == 1 && plane.DotClock > 85)
        return true;
    if ((plane.iPortClass == 2 || plane.iPortClass == 3) && plane.DotClock > 109)
        return true;
    return plane.HActive != 0 && plane.DotClock == 0;
}

} // namespace

std::int32_t BwEvaluatePair(BW_ENGINE* engine, BwPlanes pair)
{
    BW_ENGINE& e = *engine;
    if (ExceedsPortLimit(pair[0]) || ExceedsPortLimit(pair[1]))
        return BW_VERDICT_PORT_CLOCK;

    const std::uint32_t available = BwAvailableBandwidth(e);
    e.iAvailableBandwidth = available;

    if (pair[0].HActive > 2048 || pair[0].VActive > 2048 || pair[1].HActive > 2048 ||
        pair[1].VActive > 2048)
        return BW_VERDICT_SIZE;

    if (!BwFifoCheck(e, pair))
        return BW_VERDICT_FIFO;

    const std::uint32_t displays = BwOverhead(e, pair) + BwDisplayBandwidth(pair);
    if (displays >= available)
        return BW_VERDICT_BANDWIDTH;

    // The video goes to the wider plane; equal widths choose plane 1.
    const BW_MODE* videoPlane = nullptr;
    if (pair[0].HActive != 0 && pair[1].HActive != 0)
        videoPlane = pair[0].HActive > pair[1].HActive ? &pair[0] : &pair[1];

    if (displays + BwVideoBandwidth(e, videoPlane, e.iVideoSourceX, e.iVideoSourceY) < available)
        return BW_VERDICT_VIDEO;
    return BW_VERDICT_NO_VIDEO;
}

std::int32_t BwEvaluatePairWithVideo(BW_ENGINE* engine, BwPlanes pair)
{
    const std::int32_t verdict = BwEvaluatePair(engine, pair);
    if (verdict != BW_VERDICT_VIDEO)
        return verdict;

    // Judge again with a 1920 x 1080 source. Initialisation always sets that source, so
    // this repeats the first judgement; the reports rely on the 9 it then gives.
    BW_ENGINE& e = *engine;
    const std::uint32_t savedX = e.iVideoSourceX;
    const std::uint32_t savedY = e.iVideoSourceY;
    const std::uint32_t savedReserved = e.iVideoReserved;
    e.iVideoSourceX = 1920;
    e.iVideoSourceY = 1080;
    e.iVideoReserved = 12;
    const std::int32_t again = BwEvaluatePair(engine, pair);
    e.iVideoSourceX = savedX;
    e.iVideoSourceY = savedY;
    e.iVideoReserved = savedReserved;
    return again == BW_VERDICT_VIDEO ? BW_VERDICT_VIDEO_1080 : BW_VERDICT_VIDEO;
}
