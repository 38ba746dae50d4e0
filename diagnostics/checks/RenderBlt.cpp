/*
 * Runs the 2D blit rendering test over the qualifying 16-bit modes, one mode at a time. Each mode
 * gets a fresh ring buffer and one TestPoint, both passed through run_blt_steps. That function
 * sets the mode, clears mapped graphics memory, loads the chip bitmap and pattern, draws the
 * background, and queues and executes one blit per selected raster operation. It then takes a CRC,
 * shows the title and waits for acceptance. Each step rewrites the same point; a report returning
 * 0 ends the steps, and render_blt_mode reports the point left in hand. The display mode in use
 * before the test is restored at the end.
 */
#include "diagnostics/checks/RenderBlt.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/CrcFile.h"
#include "diagnostics/device/FrameCrc.h"
#include "diagnostics/device/RingBuf.h"
#include "diagnostics/device/ScreenEnable.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/ProgramFolder.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/AcceptanceStep.h"
#include "diagnostics/checks/BitmapLoader.h"
#include "diagnostics/checks/BlitCommands.h"
#include "diagnostics/checks/BlitScreen.h"
#include "diagnostics/checks/DrawText.h"
#include "diagnostics/checks/HardwareCrc.h"
#include "diagnostics/checks/HcrcKey.h"
#include "diagnostics/checks/HcrcPoint.h"
#include "diagnostics/checks/RenderModes.h"
#include "host/dos/Memory.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t PAGE = 4096;
constexpr std::uint32_t GRAPHICS_ADDRESS_MASK = 0x07FFFFFF;
constexpr std::uint32_t MI_FLUSH = 0x02000000;
constexpr std::uint32_t DISPLAY_BUFFER_INFO = 0x0A000001;
constexpr std::uint32_t KIND_2D = 1;
constexpr std::uint32_t TITLE_BG = 0x888888;
constexpr std::uint32_t SOFTWARE_CRC_KEY = 0;
constexpr const char BLANKS_36[] = "                                    ";

const char* outcome(const TestPoint& point) { return point.pass ? "passed" : "failed"; }

// Bytes of graphics memory that are mapped from the aperture's start: the translated
// pages, at most the backed 12 MB. What the processor writes into the frame stays inside.
std::uint32_t mapped_graphics_bytes()
{
    // Computed in 64 bits so a large entry count cannot wrap; e.g. 2048 entries give 8 MB, and any
    // count above the backed size is capped to it.
    const std::uint64_t mapped = std::uint64_t{g_cmmgr().gttEntries} * PAGE;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(mapped, APERTURE_BACKED_BYTES));
}

// The engine's address of a place in the aperture.
std::uint32_t engine_address(std::uint32_t aperture_offset)
{
    const CMMgr& manager = g_cmmgr();
    // The mask keeps the low 27 bits of the translated address.
    return manager.GraphicsAddress(manager.ApertureBase() + aperture_offset) & GRAPHICS_ADDRESS_MASK;
}

// Draws the bitmap for the cells' width; the loader's result.
int load_cell_bitmap(const BlitGrid& grid, std::uint32_t mapped)
{
    const char* name = grid.cell_width() <= 40 ? SMALL_CHIP_BITMAP : LARGE_CHIP_BITMAP;
    char path[FILE_NAME_SIZE];
    if (!program_file_path(name, path))
        return 0;
    // The loader may write only the mapped bytes past the bitmap's offset; with 12 MB mapped that
    // is 0xC00000 - 0xB00000 = 1 MB, and with 11 MB or less it is 0.
    const std::uint32_t window = mapped > BLIT_BITMAP_OFFSET ? mapped - BLIT_BITMAP_OFFSET : 0;
    return load_bitmap_rgb565(path, g_cmmgr().ApertureBase() + BLIT_BITMAP_OFFSET, grid.x_resolution, window);
}

void append_cells(RingBuf& ring, const BlitGrid& grid)
{
    // Raster operations run from 255 down to 0, and any whose blit form has no bit in the
    // blit_mask option is left out, so at most 256 cells are queued.
    for (int rop = 255; rop >= 0; --rop) {
        const auto operation = static_cast<std::uint8_t>(rop);
        if ((g_options.blit_mask & blit_mask_bit(blit_form(operation))) == 0)
            continue;
        const BlitDwords blit = cell_blit(operation, grid);
        for (std::uint32_t dword : blit.view())
            ring.Emit(dword);
    }
}

// The software CRC of the frame's pitch x height bytes (those inside the mapped memory).
std::uint32_t frame_crc(std::uint32_t pitch, std::uint32_t height, std::uint32_t mapped)
{
    // The frame is cut to the mapped bytes; e.g. pitch 1280 and 600 lines give 768000 bytes, well
    // inside the limit.
    const std::uint64_t bytes = std::min<std::uint64_t>(std::uint64_t{pitch} * height, mapped);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(bytes));
    dos::copy_from_linear(g_cmmgr().ApertureBase(), frame);
    return crc_compute(frame.data(), frame.size());
}

void draw_title(std::uint16_t mode)
{
    char title[64];
    std::snprintf(title, sizeof title, " Render 2D Blit Test ( Mode 0x%X ) ", mode);
    draw_text(BLANKS_36, 0, 0, 0, TITLE_BG);
    draw_text(title, 0, 1, 0, TITLE_BG);
    draw_text(BLANKS_36, 0, 2, 0, TITLE_BG);
}

// The software CRC point from the CRC file's verdict.
void fill_software_crc_point(TestPoint& point, std::uint16_t mode, std::uint32_t crc, const char* mode_text)
{
    std::uint32_t stored = 0;
    const int verdict = crc_file_check(g_file_names.crc, SOFTWARE_CRC_KEY, mode, crc, &stored);
    point.actual = crc;
    point.correct = stored;
    point.width = 4;
    // Only a matching CRC passes; a mismatch, a read-only file or any other verdict fails the
    // point.
    point.pass = verdict == CRC_CHECK_MATCH;
    point.description = "CRC check of display image";
    switch (verdict) {
    case CRC_CHECK_MATCH:
        point.additional = mode_text;
        break;
    case CRC_CHECK_MISMATCH:
        point.additional = "Recreate CRC with '-o crc_file create' option.";
        break;
    case CRC_CHECK_READ_ONLY:
        point.description = "Open CRC file for writing";
        point.additional = "Remove READ ONLY attribute from pXXXotek.crc";
        break;
    default:
        point.additional = "Unknown CRC file error";
        break;
    }
    LogPrint("Software CRC test for mode 0x%X %s\n", mode, outcome(point));
}

// Steps 2 to 12 of a mode with the point in hand; they end early when a report gives 0.
void run_blt_steps(RingBuf& ring, TestPoint& point, std::uint16_t mode, const VesaModeInfo& info,
                   const char* mode_text)
{
    BlitGrid grid;
    grid.pitch = info.bytes_per_scan_line;
    grid.x_resolution = info.x_resolution;
    grid.y_resolution = info.y_resolution;
    // 16 bits per pixel gives 2 bytes per pixel.
    grid.bytes_per_pixel = info.bits_per_pixel / 8u;
    grid.source = engine_address(BLIT_BITMAP_OFFSET);
    grid.pattern = engine_address(BLIT_PATTERN_OFFSET);

    // This is the first step, so the zero-initialised pass field is still 0 and the point reported
    // afterwards fails.
    if (set_display_mode(mode) != 1) {
        point.description = "Set of video mode";
        point.additional = mode_text;
        return;
    }
    const std::uint32_t aperture = g_cmmgr().ApertureBase();
    const std::uint32_t mapped = mapped_graphics_bytes();
    // All mapped memory is cleared before drawing, so no earlier mode's image is left in the frame
    // or in the CRC.
    dos::fill_linear(aperture, 0, mapped);
    set_misc_output_bit0();
    set_screen_enable(0);
    set_screen_enable(1);

    point.additional = mode_text;
    ring.Emit(MI_FLUSH);
    // The flush runs on its own, before the display buffer command and the blits are queued.
    if (ring.Execute(point) == 0)
        return;
    ring.Emit(DISPLAY_BUFFER_INFO);
    // The pitch goes in 8-byte units, 12 bits wide, starting at bit 3; e.g. pitch 2048 gives 256,
    // written as 0x800.
    ring.Emit(((grid.pitch / 8) & 0xFFF) << 3);
    ring.Emit(0);
    // These four dwords stay in the ring and run together with the cells at the next Execute.
    ring.Emit(0);

    const int loaded = load_cell_bitmap(grid, mapped);
    point.correct = 1;
    point.actual = static_cast<std::uint32_t>(loaded);
    point.width = 4;
    point.pass = loaded == 1;
    point.description = "Load of BMP image from file";
    point.additional = mode_text;
    // A bitmap that did not load is reported as a failure, with actual 0 against correct 1.
    if (report_test_point(point) == 0)
        return;

    copy_blit_pattern(aperture + BLIT_PATTERN_OFFSET);
    // Only whole 16-line bands are striped; e.g. 600 lines give 592, times the pitch, capped at
    // the mapped bytes.
    const std::uint64_t striped = std::uint64_t{grid.y_resolution / 16 * 16} * grid.pitch;
    draw_blit_background(aperture, static_cast<std::uint32_t>(std::min<std::uint64_t>(striped, mapped)),
                         grid.bytes_per_pixel, grid.cell_bytes());
    append_cells(ring, grid);
    ring.Emit(MI_FLUSH);
    point.description = nullptr;
    if (ring.Execute(point) == 0)
        return;

    std::uint16_t hardware = 0;
    std::uint32_t software = 0;
    // The CRC is taken before the title is drawn, so the title bar is not part of the checked
    // image.
    if (g_options.hcrc)
        hardware = hcrc_check(hcrc_key(mode, KIND_2D, 0));
    else
        software = frame_crc(grid.pitch, grid.y_resolution, mapped);

    draw_title(mode);
    acceptance_step(point, grid.x_resolution, grid.y_resolution, g_options.delay * 1000);
    point.additional = mode_text;
    LogPrint("\n");
    // The format's "%s" joins "ubjective" to read "Subjective test" or "Non-subjective test".
    LogPrint("%subjective test for mode 0x%X %s\n", g_options.subjective ? "S" : "Non-s", mode, outcome(point));
    if (report_test_point(point) == 0)
        return;

    if (g_options.hcrc) {
        fill_hcrc_point(point, hardware, mode);
        LogPrint("Hardware CRC test for %smode 0x%X %s\n", "", mode, outcome(point));
    } else {
        fill_software_crc_point(point, mode, software, mode_text);
    }
}

} // namespace

int render_blt_mode(std::uint16_t mode, const VesaModeInfo& info)
{
    // Each mode gets its own ring buffer, which is freed by the reset before the verdict is read.
    auto ring = std::make_unique<RingBuf>(0);
    char mode_text[ADDITIONAL_TEXT_SIZE];
    std::snprintf(mode_text, sizeof mode_text, "Video mode 0x%X", mode);
    TestPoint point{};
    point.width = 4;
    point.poll_interval = 1;

    run_blt_steps(*ring, point, mode, info, mode_text);
    // The point in hand: the CRC point, or the one whose report ended the steps (once more).
    report_test_point(point);
    ring.reset();
    // The verdict covers the whole subtest, so once one mode fails, every later mode also returns
    // 1.
    return current_subtest_failed();
}

std::int32_t test_render_blt(TestEntry* /*entry*/)
{
    begin_subsection("2d BLT Rendering (render_blt) ");
    begin_subtest("2d BLT Rendering Subtest ");
    std::uint16_t saved_mode = 0;
    get_display_mode(&saved_mode);
    crc_table_init();

    bool any_mode = false;
    VesaModeInfo info{};
    for (std::uint16_t mode = RENDER_FIRST_MODE; mode <= RENDER_LAST_MODE; ++mode) {
        // Only 16-bit modes are accepted; info is rewritten by each qualifying call and carried to
        // render_blt_mode.
        if (!render_mode_qualifies(mode, {16}, &info))
            continue;
        any_mode = true;
        // A user break is polled only before a qualifying mode, and it stops the remaining modes.
        if (poll_user_break(1))
            break;
        // With halt_on_error, the loop ends after the first mode that leaves the subtest with a
        // failure.
        if (render_blt_mode(mode, info) == 1 && g_options.halt_on_error)
            break;
    }
    // When no mode qualified, a failing point advises checking the cache and the mode option.
    if (!any_mode)
        report_no_render_mode();
    set_display_mode(saved_mode);
    end_subtest();
    return end_subsection();
}
