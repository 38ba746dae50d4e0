// The display engine of the graphics device: vertical blanks, pipe CRC, cursor, blitter and
// 3D state, driven directly on a device with its own clock and plane.

#include "host/sim/GraphicsDevice.h"
#include "host/sim/tests/GraphicsRecorder.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace sim {
namespace {

// System memory as lazily allocated 4 KiB pages.
class paged_memory : public device_memory {
public:
    // Reads go through page_data as well, so reading an untouched address creates a zeroed page.
    uint8_t read8(uint32_t physical) override { return page_data(physical & ~0xFFFu)[physical & 0xFFF]; }
    void write8(uint32_t physical, uint8_t value) override { page_data(physical & ~0xFFFu)[physical & 0xFFF] = value; }
    uint8_t* page_data(uint32_t page_address) override
    {
        // Keyed by page number: address 0x203004 is page 0x203.
        auto& page = pages[page_address >> 12];
        if (!page)
            page = std::make_unique<std::array<uint8_t, 4096>>();
        return page->data();
    }

private:
    std::map<uint32_t, std::unique_ptr<std::array<uint8_t, 4096>>> pages;
};

constexpr uint32_t RING_START = 0xA00000;
constexpr uint32_t STATUS_A = gfx_reg::pipe_status_a;
// Pipe B's registers follow pipe A's by one pipe stride.
constexpr uint32_t STATUS_B = gfx_reg::pipe_status_a + gfx_reg::pipe_stride;

class DisplayEngineTest : public ::testing::Test {
protected:
    // The device's advance requests in milliseconds are added to now in microseconds, and it reads
    // time and the scanned-out plane through these sources. Memory, now and plane are declared
    // before the device, so they exist when it is built.
    DisplayEngineTest() : device({}, memory, [this](uint32_t ms) { now += ms * 1000ull; })
    {
        device.set_time_source([this] { return now; });
        device.set_plane_source([this] { return plane; });
    }

    // Moves the device's time source on by n frame periods.
    void frames(unsigned n) { now += n * FRAME_US; }
    uint32_t reg(uint32_t offset) { return device.read_register(offset, 4); }
    void set(uint32_t offset, uint32_t value) { device.write_register(offset, value, 4); }

    void emit(std::initializer_list<uint32_t> dwords)
    {
        for (uint32_t d : dwords) {
            device.write_aperture32(RING_START + position, d);
            position += 4;
        }
    }
    // Runs what was emitted on ring 0; true when the engine got through all of it.
    bool run()
    {
        if (position % 8)
            emit({0});
        set(gfx_reg::ring0 + 0xC, 0);
        set(gfx_reg::ring0 + 0x0, 0);
        set(gfx_reg::ring0 + 0x4, 0);
        set(gfx_reg::ring0 + 0x8, RING_START);
        set(gfx_reg::ring0 + 0xC, 0x3001);
        set(gfx_reg::ring0 + 0x0, position);
        // Only head bits 2 to 20 are compared with the tail.
        return (reg(gfx_reg::ring0 + 4) & 0x1FFFFC) == position;
    }
    // 16-bit little-endian pixel at byte y × pitch + 2x, e.g. (3, 2) is at 2566.
    uint16_t pixel16(uint32_t x, uint32_t y, uint32_t pitch = 1280)
    {
        return static_cast<uint16_t>(device.read_aperture8(y * pitch + 2 * x) |
                                     device.read_aperture8(y * pitch + 2 * x + 1) << 8);
    }
    void fill16(uint32_t address, uint32_t count, uint16_t value)
    {
        for (uint32_t i = 0; i < count; ++i) {
            device.write_aperture8(address + 2 * i, static_cast<uint8_t>(value));
            device.write_aperture8(address + 2 * i + 1, static_cast<uint8_t>(value >> 8));
        }
    }

    paged_memory memory;
    uint64_t now = 0;
    display_plane plane{640, 480, 16, 1280, 0};
    graphics_device device;
    graphics_recorder events{device};
    uint32_t position = 0;
};

TEST_F(DisplayEngineTest, VerticalBlanksFollowTheClockAndStopWhileTheScreenIsOff)
{
    set(STATUS_A, 0xFFFF);
    // Writing 0xFFFF first clears any pending status bits.
    EXPECT_EQ(reg(STATUS_A) & 0x200, 0u);
    frames(1);
    // Bit 0x200 appears on both pipes after one frame.
    EXPECT_EQ(reg(STATUS_A) & 0x200, 0x200u);
    EXPECT_EQ(reg(STATUS_B) & 0x200, 0x200u);
    set(STATUS_A, 0x200);   // writing 1 clears
    EXPECT_EQ(reg(STATUS_A) & 0x200, 0u);

    device.write_register(gfx_reg::vga_seq_index, 1, 1);
    device.write_register(gfx_reg::vga_seq_data, 0x20, 1);
    // Sequencer register 1 set to 0x20 stops vertical blanks. Bit 31 of vga_control stops them as
    // well, even with the sequencer back at 0.
    frames(5);
    EXPECT_EQ(reg(STATUS_A) & 0x200, 0u);
    device.write_register(gfx_reg::vga_seq_data, 0x00, 1);
    set(gfx_reg::vga_control, 0x80000000);
    frames(5);
    EXPECT_EQ(reg(STATUS_A) & 0x200, 0u);
    set(gfx_reg::vga_control, 0);
    frames(1);
    EXPECT_EQ(reg(STATUS_A) & 0x200, 0x200u);
}

TEST_F(DisplayEngineTest, PipeCrcCompletesOneFrameAfterEnableAndFollowsThePicture)
{
    set(gfx_reg::crc_control_a, 0x80000000);
    EXPECT_EQ(reg(STATUS_A) & 0x1000, 0u);
    // The CRC-done bit 0x1000 appears one frame after enabling. Each of the four results fits in
    // 23 bits and equals picture_crc of what pipe A scans out.
    frames(1);
    ASSERT_EQ(reg(STATUS_A) & 0x1000, 0x1000u);
    std::array<uint32_t, 4> first{};
    for (unsigned i = 0; i < 4; ++i) {
        first[i] = reg(gfx_reg::crc_result_a + 4 * i);
        EXPECT_LE(first[i], 0x7FFFFFu);
    }
    EXPECT_EQ(first, graphics_device::picture_crc(device.scan_out(0)));

    // A changed pixel changes the CRC of the next armed frame.
    set(gfx_reg::crc_control_a, 0);
    set(STATUS_A, 0x1000);
    // Byte 1280 × 10 + 20 is the low byte of the pixel at (10, 10).
    device.write_aperture8(1280 * 10 + 20, 0xFF);
    set(gfx_reg::crc_control_a, 0x80000000);
    frames(1);
    ASSERT_EQ(reg(STATUS_A) & 0x1000, 0x1000u);
    std::array<uint32_t, 4> second{};
    for (unsigned i = 0; i < 4; ++i)
        second[i] = reg(gfx_reg::crc_result_a + 4 * i);
    EXPECT_EQ(second[0], first[0]);   // the byte changed blue and green only
    EXPECT_NE(second[2], first[2]);
    EXPECT_NE(second[3], first[3]);

    // The forcing hook.
    set(gfx_reg::crc_control_a, 0);
    device.force_crc(0, std::array<uint32_t, 4>{0x3C4728, 0x48481E, 0x341684, 0x45F95E});
    set(gfx_reg::crc_control_a, 0x80000000);
    frames(1);
    EXPECT_EQ(reg(gfx_reg::crc_result_a + 4), 0x48481Eu);

    // The one-shot hook gives its values to the next CRC only.
    device.force_crc(0, std::nullopt);
    device.force_next_crc(0, std::array<uint32_t, 4>{1, 2, 3, 4});
    // The one-shot value 2 is used once, then the picture's own CRC, unchanged since second, comes
    // back.
    for (uint32_t expected : {2u, second[1]}) {
        set(gfx_reg::crc_control_a, 0);
        set(STATUS_A, 0x1000);
        set(gfx_reg::crc_control_a, 0x80000000);
        frames(1);
        ASSERT_EQ(reg(STATUS_A) & 0x1000, 0x1000u);
        EXPECT_EQ(reg(gfx_reg::crc_result_a + 4), expected);
    }
}

TEST_F(DisplayEngineTest, CrcWaitsForTheScreen)
{
    device.write_register(gfx_reg::vga_seq_index, 1, 1);
    device.write_register(gfx_reg::vga_seq_data, 0x20, 1);
    set(gfx_reg::crc_control_a, 0x80000000);
    // Ten frames pass with the screen off, and no CRC completes.
    frames(10);
    EXPECT_EQ(reg(STATUS_A) & 0x1000, 0u);
}

TEST_F(DisplayEngineTest, CursorIsLatchedOnTheBaseWriteAndDrawnOnItsPipe)
{
    const uint32_t image = 0x200000;
    for (uint32_t i = 0; i < 1024; ++i)
        device.write_aperture8(image + i, 0xFF);   // every pixel value 3
    set(gfx_reg::cursor_palette + 12, 0x00FF00);
    set(gfx_reg::cursor_position, (100 << 16) | 50);
    set(gfx_reg::cursor_control, 6);
    // Cursor registers take effect only when the base is written.
    EXPECT_EQ(device.cursor().control, 0u);   // not yet latched
    set(gfx_reg::cursor_base, image);
    EXPECT_EQ(device.cursor().control, 6u);
    EXPECT_EQ(device.cursor().position, (100u << 16) | 50);

    const auto a = device.scan_out(0);
    // Position (100 << 16) | 50 is row 100, column 50. Palette entry 3 at +12 gives green. (113,
    // 163) is 63 pixels down and right, still inside the cursor.
    EXPECT_EQ(a[100 * 640 + 50], 0x00FF00u);
    EXPECT_EQ(a[100 * 640 + 49], 0u);
    EXPECT_EQ(a[163 * 640 + 113], 0x00FF00u);
    EXPECT_EQ(device.scan_out(1)[100 * 640 + 50], 0u);

    set(gfx_reg::cursor_control, 0x10000006);
    set(gfx_reg::cursor_base, image);
    EXPECT_EQ(device.scan_out(0)[100 * 640 + 50], 0u);
    EXPECT_EQ(device.scan_out(1)[100 * 640 + 50], 0x00FF00u);
}

TEST_F(DisplayEngineTest, ColourBlitFillsTheRectangle)
{
    // Colour blit, ROP 0xF0 (pattern = the colour), 16 bits, pitch 1280.
    emit({0x54000004, 0x01F00000 | 1280, (2 << 16) | 3, (4 << 16) | 6, 0, 0x1234, 0});
    ASSERT_TRUE(run());
    EXPECT_EQ(pixel16(3, 2), 0x1234);
    EXPECT_EQ(pixel16(5, 3), 0x1234);
    EXPECT_EQ(pixel16(6, 3), 0);   // the bottom-right corner is exclusive
    EXPECT_EQ(pixel16(3, 4), 0);
    EXPECT_EQ(events.blits(), 1u);
}

struct rop_case {
    uint8_t rop;
    uint16_t expected;   // pattern 0xF0F0, source 0xCCCC, destination 0xAAAA
};

class BlitRop : public DisplayEngineTest, public ::testing::WithParamInterface<rop_case> {};

TEST_P(BlitRop, FullBlitCombinesPatternSourceAndDestination)
{
    const rop_case c = GetParam();
    const uint32_t source = 0x100000, pattern = 0x140000;
    fill16(source, 8 * 8, 0xCCCC);
    fill16(pattern, 64, 0xF0F0);
    for (uint32_t y = 0; y < 4; ++y)
        fill16(y * 1280, 8, 0xAAAA);
    // An 8 × 4 rectangle at destination 0, with a source pitch of 16 bytes, i.e. 8 pixels.
    emit({0x55400007, (uint32_t{c.rop} << 16) | 0x01000000 | 1280, 0, (4 << 16) | 8, 0, 16, 0, source,
          pattern});
    ASSERT_TRUE(run());
    EXPECT_EQ(pixel16(0, 0), c.expected);
    EXPECT_EQ(pixel16(7, 3), c.expected);
}

// Each expected value is the ROP applied bit by bit. 0xB8 keeps pattern bits where the source is 0
// (0x3333 is ~0xCCCC) and destination bits where it is 1.
INSTANTIATE_TEST_SUITE_P(Rops, BlitRop,
                         ::testing::Values(rop_case{0xCC, 0xCCCC}, rop_case{0xF0, 0xF0F0}, rop_case{0xAA, 0xAAAA},
                                           rop_case{0x00, 0x0000}, rop_case{0xFF, 0xFFFF},
                                           rop_case{0x66, 0xCCCC ^ 0xAAAA}, rop_case{0x5A, 0xF0F0 ^ 0xAAAA},
                                           rop_case{0xB8, (0xF0F0 & 0x3333) | (0xCCCC & 0xAAAA)}),
                         [](const auto& info) { return "Rop0x" + case_name::hex(info.param.rop, 2); });

TEST_F(DisplayEngineTest, NegativePitchLaysTheRowsOutBottomUp)
{
    const uint32_t source = 0x100000;
    fill16(source, 4, 0x1111);          // source row 0
    fill16(source + 8, 4, 0x2222);      // source row 1
    // Source copy of a 4 x 2 rectangle, both pitches negative: row 0 of the picture is the
    // last row in memory on both sides, so the copy keeps the rows in order.
    emit({0x54C00006, 0x01CC0000 | (uint32_t(-1280) & 0xFFFF), 0, (2 << 16) | 4, 0, 0, uint32_t(-8) & 0xFFFF,
          source, 0});
    ASSERT_TRUE(run());
    EXPECT_EQ(pixel16(0, 0), 0x1111);
    EXPECT_EQ(pixel16(3, 1), 0x2222);
}

TEST_F(DisplayEngineTest, PatternIsAlignedToTheDestination)
{
    const uint32_t pattern = 0x140000;
    for (uint32_t i = 0; i < 64; ++i)
        fill16(pattern + 2 * i, 1, static_cast<uint16_t>(i));
    emit({0x54400004, 0x01F00000 | 1280, (1 << 16) | 2, (10 << 16) | 12, 0, pattern, 0});
    ASSERT_TRUE(run());
    // The pattern is indexed by destination coordinates mod 8: (2, 1) takes entry 1 × 8 + 2 = 10,
    // and (11, 9) takes row 9 % 8 = 1, column 11 % 8 = 3, so 11.
    EXPECT_EQ(pixel16(2, 1), 1 * 8 + 2);
    EXPECT_EQ(pixel16(11, 9), 1 * 8 + 3);
}

TEST_F(DisplayEngineTest, BlitReachingOutsideTheApertureIsRefusedAndRecorded)
{
    device.write_aperture8(0, 0x55);
    // Destination base near the end of the translated pages: the second row lies beyond.
    emit({0x54000004, 0x01F00000 | 0x4000, 0, (2 << 16) | 4, 0xFEE000, 0x1234, 0});
    // The whole blit is refused before any row is written. The refusal records the header and the
    // first out-of-range address, and error bit 0x10 is set.
    EXPECT_FALSE(run());
    ASSERT_EQ(events.refusals().size(), 1u);
    EXPECT_EQ(events.refusals()[0].header, 0x54000004u);
    EXPECT_EQ(events.refusals()[0].address, 0xFF2000u);
    EXPECT_NE(reg(gfx_reg::error_status) & 0x10, 0u);
    EXPECT_EQ(reg(gfx_reg::parser_error_header), 0x54000004u);
    EXPECT_EQ(device.read_aperture8(0xFEE000), 0u);   // the first row was not written either
    EXPECT_EQ(events.blits(), 0u);
}

TEST_F(DisplayEngineTest, NegativePitchKeepsTheRectangleInItsRows)
{
    // Rows 5 and 6 are filled, and rows 4 and 7 around them stay 0.
    emit({0x54000004, 0x01F00000 | (uint32_t(-1280) & 0xFFFF), (5 << 16), (7 << 16) | 4, 0, 0x1234, 0});
    ASSERT_TRUE(run());
    EXPECT_EQ(pixel16(0, 4), 0);
    EXPECT_EQ(pixel16(0, 5), 0x1234);
    EXPECT_EQ(pixel16(3, 6), 0x1234);
    EXPECT_EQ(pixel16(0, 7), 0);
}

TEST_F(DisplayEngineTest, StateCommandsAreStored)
{
    // The payload is the header's low byte + 1 dwords: 2 gives 3 and 3 gives 4. Each payload is
    // stored under the header's top 16 bits.
    emit({0x79000002, 0x000A000A, 0x00140014, 0, 0x79010003, 0, 0, 0, 0});
    ASSERT_TRUE(run());
    const auto rectangle = device.state_3d(0x7900);
    ASSERT_TRUE(rectangle.has_value());
    EXPECT_EQ(*rectangle, (std::vector<uint32_t>{0x000A000A, 0x00140014, 0}));
    EXPECT_EQ(device.state_3d(0x7901)->size(), 4u);
    // A key never sent has no stored state, and storing state raises no error.
    EXPECT_FALSE(device.state_3d(0x7D00).has_value());
    EXPECT_EQ(reg(gfx_reg::error_status), 0u);
}

} // namespace
} // namespace sim
