#pragma once
// What the blit test draws with the processor: the 8 x 8 pattern the pattern blits read,
// and the background of vertical stripes behind the cells.

#include <array>
#include <cstdint>

inline constexpr std::uint32_t BLIT_PATTERN_BYTES = 128;
inline constexpr std::uint16_t STRIPE_LIGHT = 0x8450;
inline constexpr std::uint16_t STRIPE_DARK = 0x7BCF;

// The pattern: 8 rows of 8 16-bit pixels, 0xFFFF where the row's mask bit is set (bit 7
// leftmost), else 0; a ball on a clear ground.
std::array<std::uint8_t, BLIT_PATTERN_BYTES> blit_pattern();

// Writes the pattern at the linear address `destination`.
void copy_blit_pattern(std::uint32_t destination);

// Fills the first `bytes` bytes at the linear address `frame` with 16-bit stripe pixels.
// A byte counter that grows by `bytes_per_pixel` for each pixel flips the stripe colour
// (light first) whenever it reaches a multiple of the cell width `cell_bytes`, and again
// half a cell (rounded down to even) later; a cell width of 0 gives one dark area.
void draw_blit_background(std::uint32_t frame, std::uint32_t bytes, std::uint32_t bytes_per_pixel,
                          std::uint32_t cell_bytes);
