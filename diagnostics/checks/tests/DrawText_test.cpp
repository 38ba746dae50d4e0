#include "RenderFixture.h"

#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/ColourToPixel.h"
#include "diagnostics/checks/DrawText.h"
#include "diagnostics/checks/Font8x8.h"
#include "host/dos/Memory.h"

#include <string>

namespace {

struct depth_case {
    std::uint16_t mode;
    std::uint32_t bits_per_pixel;
    std::uint32_t bytes;   // per pixel
};

constexpr std::uint32_t WIDTH = 640;
constexpr std::uint32_t HEIGHT = 480;
constexpr std::uint32_t FG = 0x123456;
constexpr std::uint32_t BG = 0xA0B0C0;

class DrawTextTest : public RenderTest {
protected:
    // Starts the machine in `mode` (640 x 480) with the frame and the memory after it cleared.
    void start_in(std::uint16_t mode, std::uint32_t bytes_per_pixel)
    {
        start();
        ASSERT_EQ(set_display_mode(mode), 1);
        bytes_ = bytes_per_pixel;
        dos::fill_linear(aperture(), 0, frame_bytes() + 0x10000);
    }

    std::uint32_t aperture() { return g_cmmgr().ApertureBase(); }
    std::uint32_t frame_bytes() const { return WIDTH * bytes_ * HEIGHT; }

    // The pixel value at (x, y), read byte by byte in memory order.
    std::uint32_t pixel(std::uint32_t x, std::uint32_t y)
    {
        const std::uint32_t at = aperture() + y * WIDTH * bytes_ + x * bytes_;
        std::uint32_t value = 0;
        for (std::uint32_t i = 0; i < bytes_; ++i)
            value |= std::uint32_t{dos::peek8(at + i)} << (8 * i);
        return value;
    }

    // The glyph bits found at the cell (column, row): a set bit where the pixel is `fg`;
    // a pixel that is neither colour makes the row 0xFFFF.
    std::array<std::uint32_t, 8> cell(int column, int row, std::uint32_t fg, std::uint32_t bg)
    {
        std::array<std::uint32_t, 8> rows{};
        for (int i = 0; i < 8; ++i)
            for (int p = 0; p < 8; ++p) {
                const std::uint32_t v = pixel(8 * column + p, 8 * row + i);
                if (v == fg)
                    rows[i] |= 0x80u >> p;
                else if (v != bg)
                    rows[i] = 0xFFFF;
            }
        return rows;
    }

    static std::array<std::uint32_t, 8> glyph(unsigned char ch)
    {
        std::array<std::uint32_t, 8> rows{};
        for (int i = 0; i < 8; ++i)
            rows[i] = FONT_8X8[ch][i];
        return rows;
    }

    // Nothing but zeros from `from` to `to` (linear addresses).
    bool untouched(std::uint32_t from, std::uint32_t to)
    {
        for (std::uint32_t a = from; a < to; ++a)
            if (dos::peek8(a) != 0)
                return false;
        return true;
    }

    std::uint32_t bytes_ = 2;
};

class DrawTextDepths : public DrawTextTest, public ::testing::WithParamInterface<depth_case> {};

TEST_P(DrawTextDepths, OneGlyphPixelByPixelAndNothingAroundIt)
{
    const depth_case c = GetParam();
    start_in(c.mode, c.bytes);
    draw_text("\x01", 3, 2, FG, BG);
    const std::uint32_t fg = colour_to_pixel(FG, c.bits_per_pixel), bg = colour_to_pixel(BG, c.bits_per_pixel);
    ASSERT_NE(fg, bg);
    for (int i = 0; i < 8; ++i)
        for (int p = 0; p < 8; ++p) {
            const bool set = (FONT_8X8[1][i] >> (7 - p)) & 1;
            EXPECT_EQ(pixel(24 + p, 16 + i), set ? fg : bg) << "row " << i << " pixel " << p;
        }
    // The pixels left and right of the cell and the lines above and below it stay clear.
    for (int i = 15; i <= 24; ++i) {
        EXPECT_EQ(pixel(23, i), 0u);
        EXPECT_EQ(pixel(32, i), 0u);
    }
    for (int x = 23; x <= 32; ++x) {
        EXPECT_EQ(pixel(x, 15), 0u);
        EXPECT_EQ(pixel(x, 24), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawTextDepths,
                         ::testing::Values(depth_case{0x101, 8, 1}, depth_case{0x111, 16, 2},
                                           depth_case{0x112, 24, 3}, depth_case{0x113, 32, 4}),
                         [](const auto& info) { return std::to_string(info.param.bits_per_pixel) + "bpp"; });

TEST_F(DrawTextTest, ThreeBytePixelsHoldTheColourLowByteFirst)
{
    start_in(0x112, 3);
    draw_text("\xDB", 0, 0, 0x123456, 0);
    const std::uint32_t at = aperture();
    EXPECT_EQ(dos::peek8(at + 0), 0x56);
    EXPECT_EQ(dos::peek8(at + 1), 0x34);
    EXPECT_EQ(dos::peek8(at + 2), 0x12);
    EXPECT_EQ(dos::peek8(at + 3), 0x56);
    EXPECT_EQ(dos::peek8(at + 8 * 3), 0);   // the ninth pixel is past the block
}

TEST_F(DrawTextTest, CharactersFollowEachOtherInTheirCells)
{
    start_in(0x111, 2);
    draw_text("Hi!", 10, 5, 0xFFFFFF, 0);
    const std::uint32_t fg = colour_to_pixel(0xFFFFFF, 16);
    EXPECT_EQ(cell(10, 5, fg, 0), glyph('H'));
    EXPECT_EQ(cell(11, 5, fg, 0), glyph('i'));
    EXPECT_EQ(cell(12, 5, fg, 0), glyph('!'));
}

TEST_F(DrawTextTest, TextBelowTheLastLineWritesNothing)
{
    start_in(0x111, 2);
    draw_text("ABC", 0, HEIGHT / 8, FG, BG);          // the row after the last one
    draw_text("ABC", 0, 1000, FG, BG);
    EXPECT_TRUE(untouched(aperture(), aperture() + frame_bytes() + 0x10000));
}

TEST_F(DrawTextTest, TextAcrossTheFrameEdgesIsClipped)
{
    start_in(0x111, 2);
    // The last column: only its first character is drawn, nothing wraps to the next line.
    draw_text("XYZ", WIDTH / 8 - 1, 0, 0xFFFFFF, 0);
    const std::uint32_t fg = colour_to_pixel(0xFFFFFF, 16);
    EXPECT_EQ(cell(WIDTH / 8 - 1, 0, fg, 0), glyph('X'));
    EXPECT_TRUE(untouched(aperture() + 8 * WIDTH * 2, aperture() + 9 * WIDTH * 2));
    // Left of the frame and above it: the visible part is drawn, nothing lands before the
    // aperture or in the line above.
    draw_text("PQ", -1, 3, 0xFFFFFF, 0);
    EXPECT_EQ(cell(0, 3, fg, 0), glyph('Q'));
    draw_text("PQ", 20, -1, 0xFFFFFF, 0);
    EXPECT_TRUE(untouched(aperture() + 8 * WIDTH * 2, aperture() + 24 * WIDTH * 2));
    EXPECT_TRUE(untouched(aperture() + 32 * WIDTH * 2, aperture() + frame_bytes()));
    // The last row is the frame's last line.
    draw_text("\xDB", 0, HEIGHT / 8 - 1, 0xFFFFFF, 0);
    EXPECT_EQ(pixel(0, HEIGHT - 1), fg);
    EXPECT_TRUE(untouched(aperture() + frame_bytes(), aperture() + frame_bytes() + 0x10000));
}

TEST_F(DrawTextTest, NoGraphicsModeDrawsNothing)
{
    start();
    ASSERT_EQ(set_display_mode(3), 1);
    dos::fill_linear(aperture(), 0, 0x1000);
    draw_text("text", 0, 0, 0xFFFFFF, 0xFFFFFF);
    EXPECT_TRUE(untouched(aperture(), aperture() + 0x1000));
}

TEST_F(DrawTextTest, PromptIsThreeLinesOfTwentyFourCells)
{
    start_in(0x111, 2);
    const std::uint32_t fg = colour_to_pixel(0xFFFFFF, 16), bg = colour_to_pixel(0x000077, 16);
    draw_acceptance_prompt(4, 10, 0xFFFFFF, 0x000077);
    const std::string text = " Display Correct? <y/n> ";
    ASSERT_EQ(text.size(), 24u);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(cell(4 + k, 10, fg, bg), glyph(' ')) << k;
        EXPECT_EQ(cell(4 + k, 11, fg, bg), glyph(static_cast<unsigned char>(text[k]))) << k;
        EXPECT_EQ(cell(4 + k, 12, fg, bg), glyph(' ')) << k;
    }
    EXPECT_EQ(pixel(3 * 8 + 7, 80), 0u);
    EXPECT_EQ(pixel(28 * 8, 80), 0u);
}

TEST(Font8x8, KeyGlyphs)
{
    EXPECT_EQ(FONT_8X8[0xDB], (Glyph8x8{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(FONT_8X8[' '], Glyph8x8{});
    // Every printable character but the blank has pixels, and no two are alike.
    for (int a = '!'; a <= '~'; ++a) {
        EXPECT_NE(FONT_8X8[a], Glyph8x8{}) << char(a);
        for (int b = a + 1; b <= '~'; ++b)
            EXPECT_NE(FONT_8X8[a], FONT_8X8[b]) << char(a) << " " << char(b);
    }
}

} // namespace
