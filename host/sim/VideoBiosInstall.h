#pragma once
// Puts the video BIOS into a simulated PC: the option-ROM image at 0xC0000 and the
// interrupt 10h functions of VbeBios.h.
//
// Configuration keys (README.md):
//   rom.size_units               ROM length in 512-byte units (1-255, default 128)
//   rom.build_date               the date text in the image, or "none"
//   rom.vbt                      on/off: a "$VBT" table (default on)
//   rom.valid_checksum           on/off (default on)
//   video.build_number           the 5F01h build number (4 characters)
//   video.modes                  the mode list: number:WIDTHxHEIGHTxBPP:attributes, comma-separated
//   video.mode_list_outside_block on/off: the 4F00h mode list points into the ROM
//   video.oem_revision           the controller block's OEM software revision
//   video.active_devices         5F64h active device word
//   video.support_devices        5F64h support word
//   video.fail.<function>        always, or n (the n-th call fails); function as AX in hex, e.g. 4F00

#include "host/sim/Config.h"
#include "host/sim/Machine.h"
#include "host/sim/OptionRom.h"
#include "host/sim/VbeBios.h"

#include <memory>

namespace sim {

std::shared_ptr<vbe_bios> install_video_bios(machine& m, const option_rom_layout& rom, const vbe_bios_config& bios);
void install_video_bios(machine& m, config& settings);

// The video BIOS installed in a machine, or null.
vbe_bios* video_bios_of(const machine& m);

// Parses a mode list of the video.modes form; false for a malformed entry or a mode whose
// frame (width x bytes a pixel x height) does not fit the 128 MiB aperture.
bool parse_vbe_modes(const std::string& text, std::vector<vbe_mode>& modes);

} // namespace sim
