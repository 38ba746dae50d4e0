#pragma once
// Display switching of the simulated video BIOS (5F64h BX=0001h): a switch to a device that
// is not connected (the high byte of the support word, video.support_devices) is refused,
// and so is a switch to a word that the configuration lists as failing. A refused switch
// answers AX=015Fh and leaves the active devices as they were; an accepted one goes on to
// the video BIOS, which makes the word active. The device set of a word is its low byte
// OR its high byte (1 CRT, 2 TV, 4 EFP, 8 LFP).
//
// Configuration key (README.md):
//   display.fail_switch   device words whose switch fails, hexadecimal, comma-separated
//                         (e.g. 0x0400,0x0900), or always

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

#include <cstdint>
#include <set>

namespace sim {

struct display_switch {
    bool fail_always = false;
    std::set<uint16_t> failing_words;
    uint64_t refused = 0; // switches refused so far
};

// Installs the switch rules in front of the video BIOS's 5F64h; call after the video BIOS.
display_switch& install_display_switch(machine& m);
void install_display_switch(machine& m, config& settings);

}  // namespace sim
