#pragma once
// Connects the graphics device's display to the rest of the simulated PC: the display
// plane follows the video BIOS's mode sets (width, height, depth and the line pitch of the
// mode set through 4F02h, at the aperture's first byte; a legacy mode scans out no plane),
// and the vertical blanks follow the virtual clock. No configuration keys of its own.

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

namespace sim {

void install_display_engine(machine& m, config& settings);

} // namespace sim
