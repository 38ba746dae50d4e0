#pragma once
// What the graphics-memory benchmark checks of every stuck-bit walk it times: the region it
// claims to have walked holds the walk's last pattern in every word. The region is filled
// with UnwalkedByte before each walk, so a word that the walk skipped, or left before its
// last pattern, still shows.

#include "base/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace bench_check {

// The stuck-bit walk's patterns, in the order it writes them to each word.
constexpr std::uint32_t StuckBitPatterns[] = {0xAAAAAAAA, 0x55555555, 0xFFFFFFFF, 0x00000000};
constexpr std::uint32_t StuckBitLastPattern = StuckBitPatterns[3];
// The byte a region holds before a walk: its word is none of the patterns.
constexpr std::uint8_t UnwalkedByte = 0xC3;

// Empty when every 32-bit word (little-endian) of `region` holds `pattern`; else the first
// word that does not, what it holds, and how many words do not.
inline std::string CheckWalkedRegion(std::span<const std::uint8_t> region, std::uint32_t pattern)
{
    if (region.size() % 4 != 0)
        return "the region of " + std::to_string(region.size()) + " bytes is no whole number of words";
    std::size_t first = region.size();
    std::uint32_t held = 0;
    std::size_t wrong = 0;
    for (std::size_t at = 0; at < region.size(); at += 4) {
        const std::uint32_t word = ReadLe32(region.data() + at);
        if (word != pattern && wrong++ == 0) {
            first = at;
            held = word;
        }
    }
    if (wrong == 0)
        return "";
    char text[200];
    std::snprintf(text, sizeof text,
                  "%zu of the %zu words walked do not hold the last pattern %08X, the first at offset 0x%zx (%08X)",
                  wrong, region.size() / 4, static_cast<unsigned>(pattern), first, static_cast<unsigned>(held));
    return text;
}

} // namespace bench_check
