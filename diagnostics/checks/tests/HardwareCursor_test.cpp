#include "RenderFixture.h"

#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/HardwareCursor.h"
#include "host/dos/Memory.h"
#include "host/sim/tests/RegisterRecorder.h"
#include "testsupport/FileBytes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class HardwareCursorTest : public RenderTest {
protected:
    void TearDown() override
    {
        registers_.reset();   // before the machine goes
        RenderTest::TearDown();
    }

    // Records the register accesses from now on (those before are forgotten).
    void watch_registers()
    {
        registers_.reset();
        registers_.emplace(gfx());
    }

    // The values written to a register since watch_registers.
    std::vector<std::uint32_t> writes_to(std::uint32_t offset)
    {
        std::vector<std::uint32_t> values;
        for (const sim::register_access& a : registers_->accesses())
            if (a.write && a.offset == offset)
                values.push_back(a.value);
        return values;
    }

    // Whether every position write is followed by a base write before the next access of
    // the position or control register.
    bool every_position_latched()
    {
        const auto& log = registers_->accesses();
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (!log[i].write || log[i].offset != CURSOR_POSITION)
                continue;
            bool latched = false;
            for (std::size_t j = i + 1; j < log.size() && !latched; ++j) {
                if (log[j].write && log[j].offset == CURSOR_BASE)
                    latched = true;
                else if (log[j].write && (log[j].offset == CURSOR_POSITION || log[j].offset == CURSOR_CONTROL))
                    break;
            }
            if (!latched)
                return false;
        }
        return true;
    }

    static std::uint32_t at(std::uint32_t x, std::uint32_t y) { return y << 16 | x; }

    // Mode 0x111 (640 x 480, 16 bits) with the cursor at `position`; the register accesses
    // are recorded from then on.
    void cursor_in_mode_0x111_at(std::uint32_t position)
    {
        ASSERT_EQ(set_display_mode(0x111), 1);
        set_cursor_position(position);
        watch_registers();
    }

    // Mode 0x111 over the gradient, with the cursor image (2 MiB into the aperture) in white,
    // black, green and blue shown at `position` in cursor mode `control`.
    void show_cursor_over_gradient(std::uint32_t position, std::uint32_t control)
    {
        ASSERT_EQ(set_display_mode(0x111), 1);
        draw_cursor_gradient(1280, 480, 16);
        const std::uint32_t image = g_cmmgr().ApertureBase() + 0x200000;
        write_cursor_image(image);
        set_cursor_palette({0xFFFFFF, 0x000000, 0x00FF00, 0x0000FF});
        set_cursor_position(position);
        set_cursor_control(control);
        set_cursor_base(g_cmmgr().GraphicsAddress(image) & CURSOR_BASE_MASK);
    }

    // The positions the cursor was moved to, in order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> positions()
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (std::uint32_t v : writes_to(CURSOR_POSITION))
            out.emplace_back(v & 0xFFF, v >> 16 & 0xFFF);
        return out;
    }

private:
    std::optional<sim::register_recorder> registers_;
};

TEST_F(HardwareCursorTest, MoveCursorWalksTheLineThroughBothPoints)
{
    start();
    ASSERT_NO_FATAL_FAILURE(cursor_in_mode_0x111_at(at(640, 480)));
    const std::uint32_t last = move_cursor(288, 208, 2);
    const auto steps = positions();
    ASSERT_EQ(steps.size(), 177u);   // x = 640, 638 ... 288
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto [x, y] = steps[i];
        EXPECT_EQ(x, 640 - 2 * i);
        const double on_line = 480.0 - (640.0 - x) * 272.0 / 352.0;
        EXPECT_LE(std::fabs(y - on_line), 1.0) << x << "," << y;
    }
    EXPECT_EQ(steps.front(), std::make_pair(640u, 480u));
    EXPECT_LE(std::abs(static_cast<int>(steps.back().second) - 208), 1);
    EXPECT_EQ(last, writes_to(CURSOR_POSITION).back());
    EXPECT_TRUE(every_position_latched());
}

TEST_F(HardwareCursorTest, MoveCursorStraightDownStopsBeforePassingTheTarget)
{
    start();
    ASSERT_NO_FATAL_FAILURE(cursor_in_mode_0x111_at(at(288, 208)));
    EXPECT_EQ(move_cursor(288, 213, 2), at(288, 212));
    EXPECT_EQ(positions(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{288, 208}, {288, 210}, {288, 212}}));
    EXPECT_EQ(gfx().cursor().position, at(288, 212));   // latched by the base write
}

TEST_F(HardwareCursorTest, MoveCursorIsClippedToTheModeAndStepZeroIsOne)
{
    start();
    ASSERT_NO_FATAL_FAILURE(cursor_in_mode_0x111_at(at(636, 470)));
    EXPECT_EQ(move_cursor(5000, 5000, 0), at(640, 480));
    EXPECT_EQ(positions().size(), 5u);   // x = 636 ... 640
}

TEST_F(HardwareCursorTest, CursorImageHasOneTwoBitValuePerBand)
{
    start();
    const std::uint32_t base = g_cmmgr().ApertureBase() + 0x100000;
    write_cursor_image(base);
    const std::uint32_t expected[4][2] = {{0, 0}, {0, 0xFFFFFFFF}, {0xFFFFFFFF, 0}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (std::uint32_t row = 0; row < 64; ++row)
        for (std::uint32_t d = 0; d < 4; ++d)
            EXPECT_EQ(dos::peek32(base + row * 16 + d * 4), expected[row / 16][d / 2]) << row << " " << d;
}

TEST_F(HardwareCursorTest, GradientRunsFromBlueToRed)
{
    start();
    draw_cursor_gradient(1280, 480, 16);
    const std::uint32_t base = g_cmmgr().ApertureBase();
    EXPECT_EQ(dos::peek16(base), 31);                          // all blue
    EXPECT_EQ(dos::peek16(base + 1280 * 480 - 2), 30u << 11);   // nearly all red
    EXPECT_EQ(dos::peek16(base + 1280 * 240), 15u << 11 | 15u);  // the middle
    draw_cursor_gradient(1280, 480, 15);
    EXPECT_EQ(dos::peek16(base + 1280 * 240), 15u << 10 | 15u);
}

class CursorRuns : public HardwareCursorTest {
protected:
    // The modes of the default machine that take part: 15 and 16 bits, at least 640 x 400.
    struct mode_case {
        std::uint32_t mode, width, height;
    };
    static constexpr mode_case MODES[] = {{0x110, 640, 480}, {0x111, 640, 480}, {0x114, 800, 600}, {0x117, 1024, 768}};

    // Runs the handler; checks the cursor was shown in every mode and cursor mode with
    // the control bits given, and is off at the end.
    void expect_run_on_pipe(std::uint32_t pipe_bit)
    {
        watch_registers();
        EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 0u);
        const std::string log = log_text();
        for (const mode_case& m : MODES)
            for (const CursorMode& c : CURSOR_MODES) {
                char line[120];
                std::snprintf(line, sizeof line, "Non-subjective test for %scursor mode 0x%X passed", c.name, m.mode);
                EXPECT_EQ(count(log, line), 1u) << line << "\n" << log;
            }
        EXPECT_TRUE(contains(log, "All the selected tests passed with no failures.")) << log;

        std::vector<std::uint32_t> shown;
        for (std::uint32_t v : writes_to(CURSOR_CONTROL))
            if (v != 0)
                shown.push_back(v);
        std::vector<std::uint32_t> expected;
        for (std::size_t i = 0; i < std::size(MODES); ++i)
            for (std::uint32_t control : {5u, 4u, 6u})
                expected.push_back(control | pipe_bit);
        EXPECT_EQ(shown, expected);

        // Each cursor mode's cursor reaches the middle of the screen (the last step there and
        // the first step away) and leaves at the bottom; 0x110 and 0x111 share their size.
        const auto steps = writes_to(CURSOR_POSITION);
        for (const mode_case& m : MODES) {
            const auto same_size = std::count_if(std::begin(MODES), std::end(MODES),
                                                 [&](const mode_case& o) { return o.width == m.width; });
            const std::uint32_t x = (m.width - 64) / 2, y = (m.height - 64) / 2;
            EXPECT_EQ(std::count(steps.begin(), steps.end(), at(x, y)), 6 * same_size) << std::hex << m.mode;
            EXPECT_EQ(std::count(steps.begin(), steps.end(), at(x, m.height)), 3 * same_size) << std::hex << m.mode;
        }
        EXPECT_TRUE(every_position_latched());
        EXPECT_EQ(gfx().peek_register(CURSOR_CONTROL), 0u);
        EXPECT_EQ(gfx().cursor().control, 0u);
    }
};

TEST_F(CursorRuns, CursorMovesOnPipeA)
{
    start();
    expect_run_on_pipe(0);
}

TEST_F(CursorRuns, CursorMovesOnPipeBWhenTheActiveDeviceIsThere)
{
    start();
    ASSERT_EQ(set_display_devices(0x0800), 1);   // the flat panel on pipe B
    ASSERT_EQ(current_devices_high(), 1);
    expect_run_on_pipe(CURSOR_PIPE_B);
}

TEST_F(CursorRuns, ShownCursorIsScannedOutOverTheGradient)
{
    start();
    ASSERT_NO_FATAL_FAILURE(show_cursor_over_gradient(at(100, 50), 6));
    const auto picture = gfx().scan_out(0);
    ASSERT_EQ(picture.size(), 640u * 480u);
    // Band 1 (rows 16-31) holds the value 2 in every pixel: palette entry 2, green.
    EXPECT_EQ(picture[(50 + 20) * 640 + 100 + 10], 0x00FF00u);
    EXPECT_EQ(picture[(50 + 40) * 640 + 100 + 10], 0x000000u);
    EXPECT_NE(picture[(50 + 20) * 640 + 100 + 64], 0x00FF00u);
}

TEST_F(CursorRuns, RejectedCursorStopsTheTestWithHaltOnError)
{
    start("keyboard.keys = n\n");
    g_options.subjective = 1;
    EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Subjective test for 64x64x2bpp AND/XOR cursor mode 0x110 failed")) << log;
    EXPECT_FALSE(contains(log, "3-color cursor mode 0x110"));
    EXPECT_FALSE(contains(log, "mode 0x111"));
    EXPECT_EQ(gfx().peek_register(CURSOR_CONTROL), 0u);
}

// Hardware CRC: each cursor mode's frame is checked against its own table entry (kind 0,
// the cursor mode's index) before the title is drawn.
class CursorHardwareCrc : public CursorRuns {
protected:
    void select_only(std::uint32_t mode)
    {
        for (std::uint32_t& dword : g_options.mode_bitmap)
            dword = 0;
        g_options.mode_bitmap[mode_bitmap_dword(mode)] |= mode_bitmap_bit(mode);
        g_options.hcrc = 1;
        g_options.halt_on_error = 0;
    }
};

TEST_F(CursorHardwareCrc, EachCursorModeHasItsOwnEntry)
{
    start();
    select_only(0x111);
    // The first entry's values (mode 0x111, cursor index 0, CRT) for every frame: only the
    // first cursor mode matches its entry.
    gfx().force_crc(0, std::array<std::uint32_t, 4>{0x3C4728, 0x48481E, 0x341684, 0x45F95E});
    EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Hardware CRC test for 64x64x2bpp AND/XOR mode 0x111 passed")) << log;
    EXPECT_TRUE(contains(log, "Hardware CRC test for 64x64x2bpp 3-color mode 0x111 failed")) << log;
    EXPECT_TRUE(contains(log, "Hardware CRC test for 64x64x2bpp 4-color mode 0x111 failed")) << log;
    EXPECT_TRUE(contains(log, " // HWC 1 A CRT")) << log;
    EXPECT_TRUE(contains(log, " // HWC 2 A CRT")) << log;
    EXPECT_FALSE(contains(log, " // HWC 0 A CRT")) << log;
    // The acceptance still counts: all three passed.
    EXPECT_EQ(count(log, "Non-subjective test for 64x64x2bpp"), 3u);
    EXPECT_EQ(gfx().peek_register(CURSOR_CONTROL), 0u);
}

TEST_F(CursorHardwareCrc, ModeWithoutATableEntryIsNotSupported)
{
    start();
    select_only(0x110);
    EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 1u);
    const std::string log = log_text();
    EXPECT_EQ(count(log, "Hardware CRC test for 64x64x2bpp"), 3u) << log;
    EXPECT_TRUE(contains(log, "hCRC not supported for video mode 0x110")) << log;
}

TEST_F(CursorHardwareCrc, FrameCheckedHoldsTheGradientAndTheCursorButNoTitle)
{
    start();
    // The picture the first check should see: the gradient, and the AND/XOR cursor moved
    // from the bottom right corner to the middle of the screen.
    ASSERT_NO_FATAL_FAILURE(show_cursor_over_gradient(at(640, 480), 5));
    move_cursor(288, 208, 2);
    const auto expected = sim::graphics_device::picture_crc(gfx().scan_out(0));
    set_cursor_control(0);

    select_only(0x111);
    run_row(test_render_cursor, "render_cursor");
    // The first entry keeps its reference values, so the check fails and logs what it read.
    char row[120];
    std::snprintf(row, sizeof row, "    0x0E100011, 0x%8.8x, 0x%8.8x, 0x%8.8x, 0x%8.8x,", expected[0], expected[1],
                  expected[2], expected[3]);
    EXPECT_TRUE(contains(log_text(), row)) << row << "\n" << log_text();
}

// A person judging "Display Correct?": at each prompt the frame shown, prompt and cursor
// included, lies beside the log as FRAMEnnn.PNG (one a cursor mode: each shows another cursor).
TEST_F(CursorHardwareCrc, EachAcceptancePromptsFrameIsWrittenAsAPicture)
{
    start("keyboard.keys = yyy\nscreen.frames = yes\n");
    select_only(0x111);
    g_options.hcrc = 0;
    g_options.subjective = 1;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 0u);
    std::filesystem::current_path(previous);
    EXPECT_EQ(count(log_text(), "Subjective test for 64x64x2bpp"), 3u) << log_text();
    for (const char* name : {"FRAME001.PNG", "FRAME002.PNG", "FRAME003.PNG"}) {
        const std::string png = testsupport::ReadFile(folder_ / name);
        ASSERT_GT(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG") << name;
        EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8)) << name << ": 640 x 480";
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "FRAME004.PNG"));
}

TEST_F(CursorRuns, OnlySelectedFifteenAndSixteenBitColourModesFrom640x400TakePart)
{
    start(RENDER_MODE_EDGES);
    g_options.halt_on_error = 0;
    g_options.mode_bitmap[mode_bitmap_dword(RENDER_MODE_LEFT_OUT)] &= ~mode_bitmap_bit(RENDER_MODE_LEFT_OUT);
    run_row(test_render_cursor, "render_cursor");
    // Each mode that takes part is set, then the display mode found at the start.
    EXPECT_EQ(modes_set(), (std::vector<std::uint16_t>{0x120, 0x125, 0x128, 0x3}));
}

TEST_F(CursorRuns, NoSixteenBitModeSelectedFailsTheSubtest)
{
    start();
    for (std::uint32_t& dword : g_options.mode_bitmap)
        dword = 0;
    g_options.mode_bitmap[mode_bitmap_dword(0x101)] |= mode_bitmap_bit(0x101);
    g_options.mode_bitmap[mode_bitmap_dword(0x112)] |= mode_bitmap_bit(0x112);
    EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "No 16bit modes - Check cache and '-o mode x' option")) << log;
    EXPECT_TRUE(contains(log, "Verify 16bit video mode support")) << log;
}

} // namespace
