/*
 * Writes test content for the hardware cursor. One function copies a 64-row cursor image of four
 * horizontal bands to a given linear address. The other draws a red-to-blue gradient of 16-bit
 * pixels across the frame at the aperture base.
 */
#include "diagnostics/checks/HardwareCursor.h"

#include "base/ByteOrder.h"
#include "diagnostics/device/CMMgr.h"
#include "host/dos/Memory.h"

#include <algorithm>
#include <span>
#include <vector>

void write_cursor_image(std::uint32_t at)
{
    constexpr std::uint32_t ROWS = 64, ROW_BYTES = 16, BAND_ROWS = 16;
    constexpr std::uint32_t band_words[4][2] = {
        {0, 0}, {0, 0xFFFFFFFF}, {0xFFFFFFFF, 0}, {0xFFFFFFFF, 0xFFFFFFFF}};
    std::vector<std::uint8_t> image(CURSOR_IMAGE_BYTES);
    for (std::uint32_t row = 0; row < ROWS; ++row) {
        const auto& words = band_words[row / BAND_ROWS];
        // Each row is four little-endian dwords in the order w0 w0 w1 w1. For example, row 20 lies
        // in band 1, so its bytes 0-7 are zero and bytes 8-15 are 0xFF.
        const std::uint32_t dwords[4] = {words[0], words[0], words[1], words[1]};
        for (std::uint32_t i = 0; i < 16; ++i)
            image[row * ROW_BYTES + i] = static_cast<std::uint8_t>(dwords[i / 4] >> (8 * (i % 4)));
    }
    dos::copy_to_linear(at, std::span<const std::uint8_t>(image));
}

void draw_cursor_gradient(std::uint32_t pitch, std::uint32_t height, std::uint32_t bits_per_pixel)
{
    const std::uint32_t base = g_cmmgr().ApertureBase();
    if (base == 0 || pitch < 2 || height == 0)
        return;
    // The frame stays inside the memory behind the aperture.
    const std::uint32_t lines = std::min(height, APERTURE_BACKED_BYTES / pitch);
    const double total = static_cast<double>(pitch) * height;
    const int red_shift = bits_per_pixel == 15 ? 10 : 11;
    std::vector<std::uint8_t> line(pitch & ~1u);
    for (std::uint32_t y = 0; y < lines; ++y) {
        for (std::uint32_t x = 0; x + 1 < pitch; x += 2) {
            const double f = (static_cast<double>(y) * pitch + x) / total;
            const auto red = static_cast<std::uint32_t>(31.0 * f);
            const auto blue = static_cast<std::uint32_t>(31.0 * (1.0 - f));
            const std::uint32_t pixel = red << red_shift | blue;
            WriteLe16(line, x, static_cast<std::uint16_t>(pixel));
        }
        dos::copy_to_linear(base + y * pitch, std::span<const std::uint8_t>(line));
    }
}
