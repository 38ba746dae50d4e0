#pragma once
// The built-in font of the text drawn into the graphics frame: 256 glyphs of 8 x 8 pixels in
// the shapes of the PC character set, one byte per pixel row from the top, bit 7 the
// leftmost pixel.

#include <array>
#include <cstdint>

using Glyph8x8 = std::array<std::uint8_t, 8>;

extern const std::array<Glyph8x8, 256> FONT_8X8;
