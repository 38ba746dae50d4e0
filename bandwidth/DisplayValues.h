#pragma once
// The values of the Display Settings dialog that the Single Mode page keeps between
// calculations, all signed 32-bit and zero at first.

#include <array>
#include <cstdint>

// Display configurations (the context's sBwDisplayUsageModel).
constexpr std::int32_t CONFIG_SINGLE = 0;
constexpr std::int32_t CONFIG_TWIN = 1;
constexpr std::int32_t CONFIG_CLONE = 2;
constexpr std::int32_t CONFIG_EXTENDED = 3;

struct DisplayTiming {
    std::int32_t hActive = 0;
    std::int32_t vActive = 0;
    std::int32_t hTotal = 0;
    std::int32_t vTotal = 0;
    std::int32_t dotClock = 0;    // MHz
    std::int32_t refreshRate = 0; // Hz
    std::int32_t scanType = 0;    // 0 progressive, 1 interlaced
    std::int32_t colorDepth = 0;  // bits per pixel
};

struct DisplayValues {
    std::array<DisplayTiming, 2> display; // displays 1 and 2
    std::int32_t configuration = CONFIG_SINGLE;
};
