/*
 * Connects the graphics device to the machine's virtual clock and to the video BIOS's current
 * mode; without a graphics device it installs nothing.
 */
#include "host/sim/DisplayInstall.h"

#include "host/sim/GraphicsInstall.h"
#include "host/sim/VideoBiosInstall.h"
#include "host/sim/VideoModes.h"

namespace sim {

void install_display_engine(machine& m, config&)
{
    graphics_device* device = graphics_of(m);
    if (device == nullptr)
        return;
    // Both callbacks capture the machine and look up the modes and BIOS on every call, so each
    // later mode set is seen.
    machine* pc = &m;
    device->set_time_source([pc] { return pc->clock().now_us(); });
    device->set_plane_source([pc]() -> display_plane {
        const video_modes* modes = pc->part<video_modes>();
        const vbe_bios* bios = video_bios_of(*pc);
        if (modes == nullptr || bios == nullptr || modes->current < 0x100)
            return {};
        for (const vbe_mode& mode : const_cast<vbe_bios*>(bios)->config().modes) {
            if (mode.number != modes->current)
                continue;
            // Bytes per pixel round up: 15 bpp gives 2, so a 640-wide mode has a pitch of 1280.
            const uint32_t bytes = (mode.bits_per_pixel + 7u) / 8u;
            return {mode.width, mode.height, mode.bits_per_pixel, mode.width * bytes, 0};
        }
        return {};
    });
}

} // namespace sim
