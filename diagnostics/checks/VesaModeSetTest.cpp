/*
 * Runs one mode-set test. It saves the current display mode, checks the mode's information, sets
 * the mode, then clears the frame and draws the mode's card. Next it reads the device error
 * status, asks for the user's verdict, logs one table row, restores the saved mode and reports the
 * test point. A single TestPoint is filled step by step and can be reported more than once. The
 * helpers fill it for the unsupported case and for the verdict. The result is VESA_PASSED,
 * VESA_FAILED or VESA_ABORTED.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/VideoBios.h"

#include <cstdio>

namespace {

// The point of a mode without information or support, and its log row.
int report_unsupported(TestPoint& point, std::uint16_t mode, const VesaModeInfo& info)
{
    char additional[48];
    std::snprintf(additional, sizeof additional, "Invalid VESA mode (0x%X) specified", mode);
    point.pass = 0;
    point.description = "Verify VESA mode support";
    point.additional = additional;
    report_test_point(point);
    log_vesa_unsupported_row(mode, info);
    // This path returns before any mode has been set, so there is no display mode to restore.
    return VESA_FAILED;
}

// The point after the user's verdict (or the wait).
void apply_verdict(TestPoint& point, int code)
{
    switch (code) {
    case VESA_FAILED:
        point.description = "User acceptance of displayed video mode";
        point.pass = 0;
        break;
    case VESA_ABORTED:
        point.description = "Test aborted by user";
        point.pass = 0;
        break;
    // VESA_PASSED, and any other code, counts as acceptance.
    default:
        point.description = "Ok";
        point.pass = 1;
        break;
    }
}

} // namespace

int vesa_mode_set_test(std::uint16_t mode, const char* title, std::uint32_t remaining)
{
    std::uint16_t saved_mode = 0;
    // The mode is saved before anything changes, so it can be set again at the end whichever
    // branch runs.
    get_display_mode(&saved_mode);
    char video_mode[32];
    std::snprintf(video_mode, sizeof video_mode, "Video mode 0x%X", mode);
    TestPoint point{};
    point.pass = 1;
    point.correct = 0;
    point.actual = mode;
    point.width = 2;
    point.description = title;
    point.additional = video_mode;
    point.poll_interval = 1;

    VesaModeInfo info{};
    // If the read fails, the support check is skipped and info stays all zero, so the unsupported
    // row shows zeros.
    if (!read_vesa_mode_info(mode, &info) || !vesa_mode_supported(info))
        return report_unsupported(point, mode, info);

    char verdict_text[32];
    std::snprintf(verdict_text, sizeof verdict_text, "VESA mode (0x%X)", mode);
    std::uint16_t error_status = 0;
    int code = VESA_PASSED;
    if (!set_display_mode(mode)) {
        // A mode the BIOS refused to set shows nothing to judge: its point fails.
        point.pass = 0;
        point.description = "Set VESA mode";
        // A break seen here turns the failure into an abort.
        code = poll_user_break(1) ? VESA_ABORTED : VESA_FAILED;
        report_test_point(point);
    } else {
        clear_vesa_frame(info.bytes_per_scan_line, info.y_resolution);
        draw_vesa_mode_card(mode, info, title, remaining);
        error_status = g_cmmgr().ErrorStatus(0);
        // A nonzero status rewrites the point's expected and actual values, its description and
        // its additional text with the status and its description.
        if (error_status != 0) {
            point.pass = 0;
            point.correct = 0;
            point.actual = error_status;
            point.width = 2;
            point.description = vesa_error_status_description(error_status);
            point.additional = verdict_text;
        }
        code = poll_user_break(1) ? VESA_ABORTED : VESA_PASSED;
        // The verdict is asked for only when report_test_point gives nonzero and no break was
        // seen. apply_verdict then sets the point's pass flag and description from the result
        // code.
        if (report_test_point(point) != 0 && code != VESA_ABORTED) {
            code = vesa_acceptance(point, verdict_text);
            apply_verdict(point, code);
        }
    }

    // The row text is "Ok" for a pass. Otherwise it is the error description when the status is
    // nonzero, and else the point's own description, such as "Set VESA mode" or "Test aborted by
    // user".
    const char* row_text = point.pass ? "Ok"
                           : error_status != 0 ? vesa_error_status_description(error_status)
                                               : point.description;
    log_vesa_mode_row(mode, vesa_row_flags(point.pass != 0, code, error_status), info, code, row_text);
    // The saved mode is restored before the final report of the point.
    set_display_mode(saved_mode);
    report_test_point(point);
    return code;
}
