#pragma once
// The reader of the blit test's bitmaps: an uncompressed 24-bit Windows bitmap file drawn
// into graphics memory as 16-bit RGB 5:6:5 pixels, the picture's top row first.

#include <cstdint>

// Draws the bitmap file `name` at the linear address `destination`, one row every `pitch`
// bytes. `window_bytes` is the room from `destination` on: a picture whose rows are wider
// than the pitch or whose last row would end past the room is refused. 1 when the
// picture was drawn, else 0 (a missing or short file, a header that is not a bitmap's, a
// depth, compression or plane count other than 24-bit uncompressed in one plane); on 0
// nothing was written.
int load_bitmap_rgb565(const char* name, std::uint32_t destination, std::uint32_t pitch,
                       std::uint32_t window_bytes);
