/*
 * Packs a 0xRRGGBB colour for a depth by scaling each channel and truncating: at 16 bits, 0x808080
 * gives 15, 31 and 15, i.e. 0x7BEF.
 */
#include "diagnostics/checks/ColourToPixel.h"

std::uint32_t colour_to_pixel(std::uint32_t colour, std::uint32_t bits_per_pixel)
{
    const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    switch (bits_per_pixel) {
    case 15:
        return (r * 31 / 255) << 10 | (g * 31 / 255) << 5 | (b * 31 / 255);
    case 16:
        return (r * 31 / 255) << 11 | (g * 63 / 255) << 5 | (b * 31 / 255);
    case 24:
    case 32:
        return colour & 0xFFFFFF;
    case 8: {
        if (b == 0)
            return 0;
        if (b == 255)
            return 255;
        // Blue 128 gives 128 / 255 x 22 + 16 = 27.04, truncated to 27; results above 31 become
        // 255.
        const auto v = static_cast<std::uint32_t>(static_cast<double>(b) / 255.0 * 22.0 + 16.0);
        return v <= 31 ? v : 255;
    }
    default:
        return 0;
    }
}
