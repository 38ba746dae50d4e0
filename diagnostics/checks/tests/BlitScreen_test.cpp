/*
 * Checks the 8 x 8 pattern that blit_pattern lays out as 16-bit pixels, and the stripes
 * draw_blit_background writes into the simulated frame. The background tests start the render
 * fixture, draw at the aperture base and read each 16-bit pixel back from linear memory.
 */
#include "RenderFixture.h"

#include "base/ByteOrder.h"
#include "diagnostics/checks/BlitScreen.h"
#include "host/dos/Memory.h"

namespace {

TEST(BlitPattern, RowsFromTheMasks)
{
    const auto pattern = blit_pattern();
    // Rows are 8 pixels of 2 bytes, so pixel (x, y) starts at byte y * 16 + x * 2 and is read
    // little-endian.
    auto pixel = [&](int x, int y) { return ReadLe16(pattern, std::size_t(y * 16 + x * 2)); };
    // Row 0 is 0x38: pixels 2, 3 and 4 set; row 7 is clear.
    for (int x = 0; x < 8; ++x) {
        // A set mask bit becomes 0xFFFF and a clear bit 0, with the leftmost pixel taken from the
        // high bit of the row.
        EXPECT_EQ(pixel(x, 0), x >= 2 && x <= 4 ? 0xFFFF : 0) << x;
        EXPECT_EQ(pixel(x, 7), 0) << x;
    }
    EXPECT_EQ(pixel(0, 3), 0xFFFF);   // 0xFE
    EXPECT_EQ(pixel(7, 3), 0);
    EXPECT_EQ(pixel(1, 1), 0xFFFF);   // 0x74: 0111 0100
    EXPECT_EQ(pixel(4, 1), 0);
}

class BlitBackground : public RenderTest {};

TEST_F(BlitBackground, StripesFlipEveryHalfCell)
{
    start();
    const std::uint32_t frame = g_cmmgr().ApertureBase();
    // Cells of 80 bytes: flips at bytes 0, 40, 80, 120 ...
    draw_blit_background(frame, 1280 * 2, 2, 80);
    // With 80-byte cells the colour flips every 40 bytes. Byte 40 gives 40 / 40 = 1 (dark), and
    // byte 80 gives 2 (light again).
    for (std::uint32_t s = 0; s < 1280 * 2; s += 2) {
        const bool light = (s / 40) % 2 == 0;
        ASSERT_EQ(dos::peek16(frame + s), light ? STRIPE_LIGHT : STRIPE_DARK) << s;
    }
    // The first byte after the 2560 drawn bytes must not carry the light stripe, so drawing stops
    // at the given length.
    EXPECT_NE(dos::peek16(frame + 1280 * 2), STRIPE_LIGHT);
}

TEST_F(BlitBackground, OddCellWidthRoundsTheHalfDown)
{
    start();
    const std::uint32_t frame = g_cmmgr().ApertureBase();
    // Cells of 102 bytes: flips at 0, 50 (102 / 4 x 2), 102, 152 ...
    draw_blit_background(frame, 400, 2, 102);
    // The half cell is counted in whole pixels: 102 / 4 = 25 pixels of 2 bytes, 50 bytes. Each
    // full cell boundary (102, 204, 306) flips again.
    const std::uint32_t flips[] = {0, 50, 102, 152, 204, 254, 306, 356};
    // Starting dark and flipping at byte 0 makes the first stripe light, as in the test above.
    bool light = false;
    std::size_t next = 0;
    for (std::uint32_t s = 0; s < 400; s += 2) {
        if (next < std::size(flips) && s == flips[next]) {
            light = !light;
            ++next;
        }
        ASSERT_EQ(dos::peek16(frame + s), light ? STRIPE_LIGHT : STRIPE_DARK) << s;
    }
}

} // namespace
