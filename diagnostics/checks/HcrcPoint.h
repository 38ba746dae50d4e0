#pragma once
// The hardware-CRC test point of the rendering tests, from a hardware CRC check's result
// r (1 passed; 2 in the low nibble: no table entry; other values an error code or the
// failing channels).

#include "diagnostics/framework/TestPoint.h"

#include <cstdint>

// Fills `point`: correct 1, actual r, width 2, pass when r's low nibble is 1, description
// "hCRC check of display image", and an additional text naming the video mode `mode`
// that stays valid until the next call.
void fill_hcrc_point(TestPoint& point, std::uint16_t r, std::uint16_t mode);
