#pragma once
// The simulated monitor's frame as pictures a person can look at: whenever the program
// waits on the keyboard (reads a key, or asks twice with virtual time standing still
// whether one is there), the frame the display scans out (pipe A) is compared with the
// last one written, and a new one is written as FRAMEnnn.PNG (001 on) in the current
// folder, beside the log, at that first wait. So at every acceptance prompt ("Display
// Correct?") the picture being judged lies beside the log. A name that is not a regular
// file (a device, a FIFO, also through a link) is never written: standard error says so.
//
//   screen.frames = yes | no   (default: yes when the keyboard reads the terminal, else no)

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

namespace sim {

void install_frame_pictures(machine& m, config& settings);

}  // namespace sim
