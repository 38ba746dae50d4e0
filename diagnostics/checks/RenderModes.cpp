/*
 * Holds the helpers shared by the rendering tests: the rule for which VESA modes take part, the
 * current subtest's verdict, the report for no usable mode, and the setting of bit 0 in the
 * miscellaneous output register.
 */
#include "diagnostics/checks/RenderModes.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/TestRunState.h"
#include "host/dos/Memory.h"

#include <algorithm>

namespace {
constexpr std::uint32_t MISC_OUTPUT_READ = 0x3CC;
constexpr std::uint32_t MISC_OUTPUT_WRITE = 0x3C2;
} // namespace

bool render_mode_qualifies(std::uint16_t mode, std::initializer_list<std::uint8_t> depths, VesaModeInfo* info)
{
    // The checks short-circuit, so info is read only for a selected mode and inspected only when
    // that read returned 1. Every required attribute bit must be set, and the depth must be one of
    // those given.
    return mode_is_selected(mode) == 1 && read_vesa_mode_info(mode, info) == 1 &&
           (info->attributes & RENDER_MODE_ATTRIBUTES) == RENDER_MODE_ATTRIBUTES &&
           std::find(depths.begin(), depths.end(), info->bits_per_pixel) != depths.end() &&
           info->x_resolution >= RENDER_MIN_X_RESOLUTION && info->y_resolution >= RENDER_MIN_Y_RESOLUTION;
}

int current_subtest_failed() { return g_test_run.current.subtest_pass == 0 ? 1 : 0; }

void report_no_render_mode()
{
    // The point is zero-initialised, so it reports a failure.
    TestPoint point{};
    point.width = 4;
    point.description = "Verify 16bit video mode support";
    point.additional = "No 16bit modes - Check cache and '-o mode x' option";
    point.poll_interval = 1;
    report_test_point(point);
}

void set_misc_output_bit0()
{
    // A zero register base skips the write; otherwise the value read at offset 0x3CC is written
    // back to offset 0x3C2 with bit 0 set, both offsets taken from that base.
    if (const std::uint32_t base = g_cmmgr().RegisterBase())
        dos::poke8(base + MISC_OUTPUT_WRITE, dos::peek8(base + MISC_OUTPUT_READ) | 1);
}
