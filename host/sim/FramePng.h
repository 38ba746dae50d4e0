#pragma once
// A frame of the simulated monitor as a PNG file (8-bit RGB, no interlace), so that a
// person can look at what the display shows, e.g. to answer "Display Correct?".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sim {

// The PNG bytes of a picture of width x height pixels, 0x00RRGGBB each, row by row.
// Empty when the size does not match the pixels or is 0.
std::vector<uint8_t> encode_png(uint32_t width, uint32_t height, std::span<const uint32_t> pixels);
// Writes it to `path` (a new temporary file first, then renamed over `path`); false with the
// reason when it cannot, or when `path` names anything but a regular file.
bool write_png(const std::string& path, uint32_t width, uint32_t height, std::span<const uint32_t> pixels,
               std::string& error);

}  // namespace sim
