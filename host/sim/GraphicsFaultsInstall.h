#pragma once
// Reads the fault keys of the configuration file into the installed graphics device
// (GraphicsFaults.h). Keys (README.md):
//   graphics.stuck_word      OFFSET:VALUE,...       32-bit words of graphics memory stuck
//   graphics.stuck_byte      OFFSET:VALUE,...       bytes stuck
//   graphics.stuck_bits      OFFSET:MASK:VALUE,...  bits of a 32-bit word stuck
//   graphics.alias_line      0-26                   address line stuck at 0
//   graphics.stuck_register  OFFSET:MASK:VALUE,...  bits of a register stuck
// Offsets of memory faults are aperture offsets; register offsets are offsets into the
// register window. With no graphics device the keys are taken and have no effect.

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

namespace sim {

void install_graphics_faults(machine& m, config& settings);

} // namespace sim
