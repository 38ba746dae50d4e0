#pragma once
// The platform ids that the calculator treats apart, named once for the platform model, the
// engine interface, the pages and the reports. The platform data's platforms have ids from 0
// to MaxPlatformId; the Multiple Mode page reports on, and the port settings serve, only the
// ids from FirstCalculatedPlatform to MaxPlatformId.

#include <cstdint>

inline constexpr std::int32_t FirstCalculatedPlatform = 4;
inline constexpr std::int32_t MaxPlatformId = 15;

// Whether the reports and the port settings serve a platform of this id.
constexpr bool IsCalculatedPlatform(std::int32_t id) { return id >= FirstCalculatedPlatform && id <= MaxPlatformId; }

// Whether planes A and B of the platform always drive ports 2 and 1, whatever the displays
// (ids 4 and 6); its reports name the displays without their chosen types.
constexpr bool HasFixedPorts(std::int32_t id) { return id == 4 || id == 6; }

// The platforms whose operating system is always the first of the list.
inline constexpr std::int32_t PlatformsOfFirstOs[] = {4, 5};
// From this id on, verdicts and results know the level of display and hardware-decoded
// video (HWMC or HWVLD).
inline constexpr std::int32_t FirstPlatformWithHardwareVideo = 6;
// From this id on, the two display types choose the mode tables of a report.
inline constexpr std::int32_t FirstPlatformWithModeTables = 7;
// From this id on, video uses the sprite plane instead of the overlay.
inline constexpr std::int32_t FirstPlatformWithSprite = 11;
// The platforms whose graphics clocks depend on the memory frequency; on the first, the
// display clocks depend on the memory and graphics clocks too.
inline constexpr std::int32_t ClockFilteredPlatform = 7;
inline constexpr std::int32_t GraphicsClockFilteredPlatform = 9;
