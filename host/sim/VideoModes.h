#pragma once
// The video BIOS's mode services at interrupt 10h: VBE 4F02h (set mode) and 4F03h (get
// mode), and the legacy AH=00h (set mode) and AH=0Fh (get mode). The state is a machine
// part (`machine::part<video_modes>()`): the current mode, whether the BIOS has VBE, and
// the modes it sets. With the VBE BIOS of VbeBios.h installed, 4F02h sets the modes of
// its mode list; without it, those of `vbe_modes`.
//
// Configuration: `video.vbe` (yes/no, default yes), `video.mode` (the mode at start,
// hexadecimal, default 3).

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

#include <cstdint>
#include <set>
#include <vector>

namespace sim {

struct video_modes {
    bool vbe = true;
    uint16_t current = 0x0003;  // the last mode set (VBE number or legacy mode)
    std::set<uint16_t> vbe_modes{0x100, 0x101, 0x103, 0x105, 0x107, 0x110, 0x111, 0x112, 0x113,
                                 0x114, 0x115, 0x116, 0x117, 0x118, 0x119, 0x11A, 0x11B};
    std::set<uint16_t> legacy_modes{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
                                    0x12, 0x13};
    uint64_t mode_sets = 0;
    std::vector<uint16_t> set_record;  // every mode set, in order (VBE number or legacy mode)
};

// Adds the part and registers its interrupt 10h handlers.
video_modes& install_video_modes(machine& m);
// The installer of the default machine: the part, configured.
void install_video_modes(machine& m, config& settings);

}  // namespace sim
