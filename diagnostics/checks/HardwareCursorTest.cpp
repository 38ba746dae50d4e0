/*
 * Runs the hardware cursor test. test_render_cursor saves the display mode, turns the cursor off
 * and loads its palette, then calls render_cursor_mode for each qualifying 15- or 16-bit mode, and
 * finally restores the mode and turns the cursor off. render_cursor_mode reports the cursor memory
 * point and sets the mode. Then, for each of the three cursor modes, it writes the image, shows
 * the cursor at the bottom right, moves it to the centre, optionally runs the hardware CRC, draws
 * the title, takes an acceptance verdict, reports it and moves the cursor down out of sight. A
 * single TestPoint is reused, so fields set for one report carry into the next.
 */
#include "diagnostics/checks/HardwareCursor.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/ScreenEnable.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/AcceptanceStep.h"
#include "diagnostics/checks/DrawText.h"
#include "diagnostics/checks/HardwareCrc.h"
#include "diagnostics/checks/HcrcKey.h"
#include "diagnostics/checks/HcrcPoint.h"
#include "diagnostics/checks/RenderModes.h"
#include "host/dos/Clock.h"
#include "host/dos/Cpu.h"

#include <cstdio>

const std::array<CursorMode, 3> CURSOR_MODES = {{
    {16, 64, 5, "64x64x2bpp AND/XOR "},
    {16, 64, 4, "64x64x2bpp 3-color "},
    {16, 64, 6, "64x64x2bpp 4-color "},
}};

namespace {

constexpr std::uint32_t PAGE = 4096;
constexpr std::uint32_t CURSOR_MEMORY = 8192;   // the last 8 KB of the mapped graphics memory
constexpr std::uint32_t TITLE_FG = 0xFF0000;
constexpr std::uint32_t TITLE_BG = 0x0000FF;
constexpr std::uint32_t MOVE_STEP = 2;
constexpr std::uint32_t KIND_CURSOR = 0;   // the hardware CRC key's kind of picture
constexpr std::uint32_t SETTLE_MS = 350;
constexpr std::uint32_t SHOW_MS = 150;
constexpr std::array<std::uint32_t, 4> PALETTE = {0xFFFFFF, 0x000000, 0x00FF00, 0x0000FF};

// The linear address of the cursor image: the last 8 KB of the mapped graphics memory,
// rounded up to a page; 0 when there is no such memory.
std::uint32_t cursor_memory()
{
    const CMMgr& manager = g_cmmgr();
    // Computed in 64 bits so that a large entry count cannot wrap before the range checks.
    const std::uint64_t mapped = std::uint64_t{manager.gttEntries} * PAGE;
    if (manager.ApertureBase() == 0 || mapped < CURSOR_MEMORY || mapped > APERTURE_BACKED_BYTES)
        return 0;
    const std::uint32_t at = manager.ApertureBase() + static_cast<std::uint32_t>(mapped) - CURSOR_MEMORY;
    // Rounds up to a page. Example: 0xE07FE800 becomes 0xE07FF000.
    return (at + PAGE - 1) & ~(PAGE - 1);
}

void draw_title(std::uint16_t mode, const CursorMode& cursor)
{
    char title[80];
    std::snprintf(title, sizeof title, " Hardware Cursor Test ( Mode 0x%X, %s) ", mode, cursor.name);
    draw_text(title, 0, 1, TITLE_FG, TITLE_BG);
}

const char* outcome(const TestPoint& point) { return point.pass ? "passed" : "failed"; }

} // namespace

int render_cursor_mode(std::uint16_t mode, const VesaModeInfo& info)
{
    const std::uint32_t pitch = info.bytes_per_scan_line, x_res = info.x_resolution, y_res = info.y_resolution,
                        bpp = info.bits_per_pixel;
    char mode_text[ADDITIONAL_TEXT_SIZE];
    std::snprintf(mode_text, sizeof mode_text, "Video mode 0x%X", mode);

    const std::uint32_t image = cursor_memory();
    TestPoint point{};
    point.correct = 1;
    // 1 when cursor memory was found, compared with the expected 1.
    point.actual = image != 0 ? 1 : 0;
    point.width = 1;
    point.pass = point.correct == point.actual;
    point.description = "Hardware Cursor Memory Allocation";
    point.additional = mode_text;
    point.poll_interval = 1;
    // Stops when reporting asks to end the subtest, or when there is nowhere to put the image.
    if (report_test_point(point) == 0 || image == 0)
        return current_subtest_failed();

    if (set_display_mode(mode) != 1) {
        // A mode that cannot be set is a failed point, not a skipped one.
        point.actual = 0;
        point.pass = 0;
        point.description = "Set of video mode";
        report_test_point(point);
        return current_subtest_failed();
    }
    set_misc_output_bit0();
    set_screen_enable(0);
    set_screen_enable(1);
    // Without the CRC, the gradient is drawn once per mode. With it, the gradient is redrawn for
    // each cursor mode after the cursor is set up, which erases the previous title, so the frame
    // checked holds only the gradient and the cursor.
    if (!g_options.hcrc)
        draw_cursor_gradient(pitch, y_res, bpp);

    // Centres the 64 x 64 cursor. At 640 x 480 the target is (288, 208).
    const std::uint32_t target_x = (x_res - 64) / 2, target_y = (y_res - 64) / 2;
    const std::uint32_t base = g_cmmgr().GraphicsAddress(image) & CURSOR_BASE_MASK;
    char cursor_text[ADDITIONAL_TEXT_SIZE];
    for (std::uint32_t index = 0; index < CURSOR_MODES.size(); ++index) {
        const CursorMode& cursor = CURSOR_MODES[index];
        write_cursor_image(image);
        // Writes the CPU caches back to memory so the hardware reads the new image.
        dos::wbinvd();
        if (!g_options.hcrc)
            draw_title(mode, cursor);
        // For 640 x 480 this writes 0x01E00280.
        set_cursor_position(y_res << 16 | x_res);   // the bottom right corner
        // Routes the cursor to pipe B when the active device is on pipe B.
        set_cursor_control(cursor.control | (current_devices_high() == 1 ? CURSOR_PIPE_B : 0));
        set_cursor_base(base);
        if (g_options.hcrc)
            draw_cursor_gradient(pitch, y_res, bpp);
        dos::delay_ms(SETTLE_MS);
        move_cursor(target_x, target_y, MOVE_STEP);
        std::uint16_t crc_result = 0;
        if (g_options.hcrc)
            crc_result = hcrc_check(hcrc_key(mode, KIND_CURSOR, index));
        draw_title(mode, cursor);
        dos::delay_ms(SHOW_MS);

        // acceptance_step fills the point with the verdict for this cursor mode.
        acceptance_step(point, x_res, y_res, g_options.delay * 500);
        std::snprintf(cursor_text, sizeof cursor_text, "Video mode 0x%X, cursor %s", mode, cursor.name);
        point.additional = cursor_text;
        LogPrint("%subjective test for %scursor mode 0x%X %s\n", g_options.subjective ? "S" : "Non-s",
                 cursor.name, mode, outcome(point));
        if (report_test_point(point) == 0)
            break;
        if (g_options.hcrc) {
            // Overwrites the point with the CRC result, which the report after the cursor is moved
            // away then sends.
            fill_hcrc_point(point, crc_result, mode);
            LogPrint("Hardware CRC test for %smode 0x%X %s\n", cursor.name, mode, outcome(point));
        }

        // Moving to y = y_res takes the cursor below the visible screen before it is turned off.
        move_cursor(target_x, y_res, MOVE_STEP);
        set_cursor_control(0);
        // The point in hand: the hardware CRC point, or the acceptance point once more.
        if (report_test_point(point) == 0)
            break;
    }
    LogPrint("\n");
    return current_subtest_failed();
}

std::int32_t test_render_cursor(TestEntry* /*entry*/)
{
    begin_subsection("Hardware Cursor Overlay (render_cursor) ");
    std::uint16_t saved_mode = 0;
    get_display_mode(&saved_mode);
    set_cursor_control(0);
    set_cursor_palette(PALETTE);
    begin_subtest("Hardware Cursor Overlay Subtest ");

    bool any_mode = false;
    VesaModeInfo info{};
    for (std::uint16_t mode = RENDER_FIRST_MODE; mode <= RENDER_LAST_MODE; ++mode) {
        if (!render_mode_qualifies(mode, {15, 16}, &info))
            continue;
        any_mode = true;
        // A failed mode stops the loop only on a user break or when halting on error is set.
        if (render_cursor_mode(mode, info) == 1 && (poll_user_break(1) || g_options.halt_on_error))
            break;
    }
    // When no mode qualified, that is reported instead of leaving the subtest empty.
    if (!any_mode)
        report_no_render_mode();
    end_subtest();
    set_display_mode(saved_mode);
    set_cursor_control(0);
    return end_subsection();
}
