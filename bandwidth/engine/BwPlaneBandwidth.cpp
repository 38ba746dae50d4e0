// The bandwidth terms of a judgement, in MB/s: available bandwidth, planes and displays,
// overhead (frame size, cursor, isochronous latency) and video playback.

#include "bandwidth/engine/BwEngine.h"

namespace {

bool IsPresent(const BW_MODE& plane)
{
    return plane.HActive != 0;
}

// Video overlay term for the plane that carries the video.
std::uint32_t BwVideoOverlayTerm(const BW_MODE& plane, std::uint32_t w, std::uint32_t h)
{
    const std::uint32_t q = plane.iBpp * plane.RR;
    return ((q * w * h) >> 20) + 2u * ((plane.HActive * plane.VActive * q) >> 20) + 2u;
}

// Video source term.
std::uint32_t BwVideoSourceTerm(const BW_MODE& plane, std::uint32_t w, std::uint32_t h)
{
    return ((60u * plane.iBpp * w * h) >> 20) + (900u * w * h) / 10485760u + 2u;
}

} // namespace

std::uint32_t BwAvailableBandwidth(const BW_ENGINE& e)
{
    const std::uint32_t efficiency =
        e.iMemChannels == 2 ? e.dDualChannelMemEfficiency : e.dSingleChannelMemEfficiency;
    return e.iBytesPerTransfer * e.iMemFrequency * e.iMemChannels * efficiency / 100u;
}

std::uint32_t BwPlaneBandwidth(const BW_MODE& plane)
{
    std::uint32_t line = plane.HActive * plane.iBpp;
    if (line % 64u != 0)
        line += 64u - line % 64u;
    if (plane.bInterlaced != 0 && plane.HActive == 1920 && plane.VActive == 1080)
        return ((plane.RR * line * 1080u) >> 21) + 1u;
    return ((plane.RR * plane.VActive * line) >> 20) + 1u;
}

std::uint32_t BwDisplayBandwidth(BwPlanes pair)
{
    std::uint32_t sum = 0;
    for (const BW_MODE& plane : pair)
        if (IsPresent(plane))
            sum += BwPlaneBandwidth(plane);
    return sum;
}

std::uint32_t BwFrameSizeTerm(BwPlanes pair)
{
    std::uint32_t term = 1;
    for (const BW_MODE& plane : pair)
        if (IsPresent(plane))
            term += (plane.HActive * plane.VActive * plane.iBpp * 40u) >> 20;
    return term;
}

std::uint32_t BwIsochLatency(const BW_ENGINE& e)
{
    // The search never leaves the frequency table, whatever count the platform gave.
    const std::uint32_t entries =
        e.iFrequencyCount < BW_FREQUENCY_COUNT ? e.iFrequencyCount : BW_FREQUENCY_COUNT;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (e.iFrequency[i] != e.iMemFrequency)
            continue;
        if (e.iMemChannels == 1)
            return e.iIsochLatency1[i];
        if (e.iMemChannels == 2)
            return e.iIsochLatency2[i];
        return 0; // no isochronous row for other channel counts
    }
    return 0;
}

std::uint32_t BwOverhead(const BW_ENGINE& e, BwPlanes pair)
{
    const std::uint32_t byShare = BwAvailableBandwidth(e) * 35u / 100u + 1u;
    const std::uint32_t byFrame = BwFrameSizeTerm(pair) + 600u;
    std::uint32_t overhead = byShare < byFrame ? byShare : byFrame;

    // Cursor term: a signed division truncating toward zero.
    const std::uint32_t cursor = e.iCursorBpp * e.iCursorSize * e.iCursorSize * 240u;
    overhead += static_cast<std::uint32_t>(static_cast<std::int32_t>(cursor) / 1048576);

    if (e.bIsochSupported != 0)
        overhead += BwIsochLatency(e);
    return overhead;
}

std::uint32_t BwVideoBandwidth(const BW_ENGINE& e, const BW_MODE* plane, std::uint32_t w,
                               std::uint32_t h)
{
    if (plane == nullptr)
        return 0;
    // Signed: video is charged only below 90 % of the pipe's pixel clock.
    const std::int32_t cut = static_cast<std::int32_t>(e.iPixelClockPipeA * 90u) / 100;
    if (static_cast<std::int32_t>(plane->DotClock) >= cut)
        return 0;
    const std::uint32_t s = ((w * h) >> 8) + 1u;
    return BwVideoOverlayTerm(*plane, w, h) + BwVideoSourceTerm(*plane, w, h) +
           ((e.iVideoK3 * s) >> 20) + ((e.iVideoK2 * s) >> 20) + ((e.iVideoK1 * s) >> 20) + 3u;
}
