#pragma once
// Puts the graphics device into a simulated PC: the register window at the graphics
// device's BAR 0x10, the aperture at BAR 0x18 (both as they stand at installation), the
// host bridge's graphics-memory control (0x50: bits 7:4 the reserved-memory code, bit 1
// clear = integrated graphics active) and the registers CMMgr reads.
//
// Configuration keys (README.md):
//   graphics.stolen_code           host bridge 0x50 bits 7:4 (0-15, default 4: 16 MB)
//   graphics.firmware_translation  on/off (default on: the video BIOS left translation on)
//   graphics.ring_mode             normal, deferred, hung, busy, no_marker or stall
//   graphics.unsupported_rings     mask of rings whose start register reads back 0
//   graphics.stall_ms              how far a stall moves the clock (default 10000)
//   graphics.integrated            on/off (default on; off sets host bridge 0x50 bit 1)

#include "host/sim/Config.h"
#include "host/sim/GraphicsDevice.h"
#include "host/sim/Machine.h"

#include <memory>

namespace sim {

// Installs the device with the given settings; null when the machine has no graphics
// device at 0:2.0. The device lives as long as the machine's windows.
std::shared_ptr<graphics_device> install_graphics(machine& m, const graphics_config& settings);
// Reads the keys above and installs the device.
void install_graphics(machine& m, config& settings);

// The graphics device installed in a machine, or null.
graphics_device* graphics_of(const machine& m);

// Parses a ring mode name; false for an unknown one.
bool parse_ring_mode(const std::string& name, ring_mode& mode);

} // namespace sim
