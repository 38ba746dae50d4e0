/*
 * Moves the hardware cursor from its current register position to a target clipped to the current
 * resolution, writing each step's position with a 1 ms pause. Vertical moves go straight along y;
 * others step along x and take y from the line through both points. Returns the last position
 * written.
 */
#include "diagnostics/checks/HardwareCursor.h"

#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/platform/VideoBios.h"
#include "host/dos/Clock.h"

#include <algorithm>

namespace {

// The current mode's resolution; false when it cannot be read.
bool current_resolution(std::uint32_t& width, std::uint32_t& height)
{
    std::uint16_t mode = 0;
    ModeSummary summary{};
    if (!get_display_mode(&mode) || !get_mode_summary(mode, &summary))
        return false;
    width = static_cast<std::uint32_t>(std::max(summary.width, 0));
    height = static_cast<std::uint32_t>(std::max(summary.height, 0));
    return true;
}

std::uint32_t step_to(std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t position = (y << 16 | x) & CURSOR_POSITION_MASK;
    set_cursor_position(position);
    dos::delay_ms(1);
    return position;
}

} // namespace

std::uint32_t move_cursor(std::uint32_t x, std::uint32_t y, std::uint32_t step)
{
    // A zero step would never advance the loops.
    if (step == 0)
        step = 1;
    std::uint32_t width = 0, height = 0;
    if (current_resolution(width, height)) {
        x = std::min(x, width);
        y = std::min(y, height);
    }
    const std::uint32_t position = read_cursor_register(CURSOR_POSITION);
    // x comes from bits 11-0 and y from bits 27-16 of the register.
    const std::int64_t cx = position & 0xFFF, cy = (position >> 16) & 0xFFF;
    const std::int64_t tx = x, ty = y, s = step;
    std::uint32_t last = 0;
    if (tx == cx) {
        const std::int64_t dir = ty >= cy ? s : -s;
        for (std::int64_t v = cy; dir > 0 ? v <= ty : v >= ty; v += dir)
            last = step_to(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(v));
        return last;
    }
    // Along the line through both points, x by x.
    const float k = static_cast<float>(cy - ty) / static_cast<float>(cx - tx);
    // t is the y where x is 0; from (0,0) to (10,5), k is 0.5, and u = 4 gives v = 2 after
    // truncation.
    const float t = static_cast<float>(cy) - static_cast<float>(cx) * k;
    const std::int64_t dir = tx > cx ? s : -s;
    // The loop stops at the last step not past the target; for example, x from 0 to 10 with step 4
    // visits 0, 4 and 8.
    for (std::int64_t u = cx; dir > 0 ? u <= tx : u >= tx; u += dir) {
        const auto v = static_cast<std::int32_t>(t + k * static_cast<float>(u));
        last = step_to(static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v));
    }
    return last;
}
