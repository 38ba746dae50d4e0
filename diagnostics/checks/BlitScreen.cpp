/*
 * Builds the blit test's pattern in memory and the striped background, writing each to linear
 * graphics memory with one copy_to_linear call.
 */
#include "diagnostics/checks/BlitScreen.h"

#include "base/ByteOrder.h"
#include "host/dos/Memory.h"

#include <span>
#include <vector>

namespace {

constexpr std::uint8_t PATTERN_ROWS[8] = {0x38, 0x74, 0xFA, 0xFE, 0xFE, 0x7C, 0x38, 0x00};

} // namespace

std::array<std::uint8_t, BLIT_PATTERN_BYTES> blit_pattern()
{
    std::array<std::uint8_t, BLIT_PATTERN_BYTES> pattern{};
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            // Mask bit 7 - x sets pixel x, and both of that pixel's bytes become 0xFF or 0x00; a
            // row holds 16 bytes.
            const std::uint8_t value = (PATTERN_ROWS[row] >> (7 - x)) & 1 ? 0xFF : 0x00;
            pattern[static_cast<std::size_t>(row * 16 + x * 2)] = value;
            pattern[static_cast<std::size_t>(row * 16 + x * 2 + 1)] = value;
        }
    return pattern;
}

void copy_blit_pattern(std::uint32_t destination)
{
    const auto pattern = blit_pattern();
    dos::copy_to_linear(destination, pattern);
}

void draw_blit_background(std::uint32_t frame, std::uint32_t bytes, std::uint32_t bytes_per_pixel,
                          std::uint32_t cell_bytes)
{
    // A cell width of 130 gives half 64, so with 2 bytes per pixel the colour flips at counter
    // values 0, 64, 130, 194 and so on.
    const std::uint64_t half = static_cast<std::uint64_t>(cell_bytes / 4) * 2;
    std::vector<std::uint8_t> pixels(bytes / 2 * 2);
    bool light = false;
    std::uint64_t s = 0;
    // Each pixel written is 2 bytes, whatever bytes_per_pixel the counter advances by.
    for (std::size_t at = 0; at < pixels.size(); at += 2, s += bytes_per_pixel) {
        if (cell_bytes != 0 && (s % cell_bytes == 0 || (s >= half && (s - half) % cell_bytes == 0)))
            light = !light;
        const std::uint16_t pixel = light ? STRIPE_LIGHT : STRIPE_DARK;
        WriteLe16(pixels, at, pixel);
    }
    dos::copy_to_linear(frame, pixels);
}
