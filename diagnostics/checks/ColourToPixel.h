#pragma once
// A 0xRRGGBB colour in the pixel format of a display depth (8, 15, 16, 24 or 32 bits per
// pixel); 0 for any other depth. At 8 bits only the blue byte counts: 0 and 255 stand for
// themselves, other values map onto the grey ramp 16-31.

#include <cstdint>

std::uint32_t colour_to_pixel(std::uint32_t colour, std::uint32_t bits_per_pixel);
