#pragma once
// The host bridge's message port and the memory registers the memory information test
// reads: a command dword written to configuration register 0xD0 of 0:0.0 puts its result
// into register 0xD4; the SMRAM control byte 0x9E of the host bridge (TSEG size in bits
// 2:1). (The graphics device's byte 0x52, which mirrors the graphics memory code, comes
// with the graphics device: graphics.stolen_code.)
//
//   memory.message.CCCCCCCC = VALUE   the result of command CCCCCCCC (hexadecimal);
//                                     0xD0010000 (size and type) answers 0x00000008
//                                     (1024 MB, DDR2), 0xD0010100 (frequency) 0x00000002
//                                     (533 MHz); any other command answers 0
//   memory.tseg_code = 0-3            0x9E bits 2:1 (default 0: 1 MB)

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

namespace sim {

void install_message_port(machine& m, config& settings);

}  // namespace sim
