/*
 * Checks colour_to_pixel, which turns a 0xRRGGBB colour into the pixel value for a given
 * bits-per-pixel depth. Each case is named by depth and colour.
 */
#include "diagnostics/checks/ColourToPixel.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct pixel_case {
    std::uint32_t colour;
    std::uint32_t bpp;
    std::uint32_t pixel;
};

class ColourToPixel : public ::testing::TestWithParam<pixel_case> {};

TEST_P(ColourToPixel, ConvertsToTheDepthsFormat)
{
    const pixel_case c = GetParam();
    EXPECT_EQ(colour_to_pixel(c.colour, c.bpp), c.pixel);
}

// At 32 bits the top byte is dropped (0x12345678 gives 0x345678), at 24 the colour passes through,
// and at 15 bits pure red fills the top five bits (0x7C00). At 8 bits 0xFE and 0xFF both give 255,
// and depth 4 yields 0 even for white.
INSTANTIATE_TEST_SUITE_P(
    Depths, ColourToPixel,
    ::testing::Values(pixel_case{0x888888, 16, 0x8430}, pixel_case{0xFF0000, 15, 0x7C00},
                      pixel_case{0x000080, 8, 27}, pixel_case{0x000000, 8, 0}, pixel_case{0x0000FF, 8, 255},
                      pixel_case{0x0000FE, 8, 255}, pixel_case{0x000020, 8, 18}, pixel_case{0x12345678, 32, 0x345678},
                      pixel_case{0xABCDEF, 24, 0xABCDEF}, pixel_case{0xFFFFFF, 16, 0xFFFF},
                      pixel_case{0xFFFFFF, 4, 0}),
    [](const auto& info) {
        // Names like Depth16From888888, so a failing depth and colour show in the test name.
        return "Depth" + std::to_string(info.param.bpp) + "From" + case_name::hex(info.param.colour, 6);
    });

} // namespace
