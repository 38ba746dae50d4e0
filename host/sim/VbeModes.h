#pragma once
// The modes the simulated video BIOS offers through VBE 4F00h/4F01h.

#include <cstdint>
#include <vector>

namespace sim {

struct vbe_mode {
    uint16_t number;
    uint16_t width;
    uint16_t height;
    uint8_t bits_per_pixel;
    uint16_t attributes;     // 0x9B: supported, colour, graphics, linear frame buffer
};

// The default list: 8, 15, 16, 24 and 32 bits per pixel, a 320 x 200 mode and a mode
// lacking attribute bits; all among the numbers the mode-setting functions accept.
std::vector<vbe_mode> default_vbe_modes();

} // namespace sim
