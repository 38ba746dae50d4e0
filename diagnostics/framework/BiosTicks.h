#pragma once
// BIOS timer ticks: one tick counts as 0.0549 seconds.

#include <cstdint>

inline constexpr float SECONDS_PER_TICK = 0.0549f;

inline double ticks_to_seconds(std::uint32_t ticks)
{
    return static_cast<double>(static_cast<float>(ticks) * SECONDS_PER_TICK);
}
