#pragma once
// The display the simulated PC's video BIOS reads through its display data channel
// (4F15h) and the local flat panel it describes through the flat-panel extension (4F11h).
//
// The monitor's EDID is built here by hand: a 1.3 block of a 1024 x 768 analog monitor
// with the made-up manufacturer code "QKT", two detailed timings (65.00 MHz and
// 74.24 MHz), range limits and a monitor name; or, as an option, a 256-byte EDID 2.0
// structure of a flat panel.
//
//   monitor.edid = 1.3 | 2.0            which structure the display answers with (1.3)
//   monitor.edid_file = FILE            a real monitor's EDID (128 or 256 bytes) instead
//   monitor.edid_checksum = good | bad  bad: the checksum byte is off by one (the first
//                                       block's, or the last byte of a 2.0 structure)
//   monitor.edid_damage = none | header | truncated
//                                       header: bytes 1 and 6 of the fixed header changed,
//                                       the sum kept; truncated: the first block's bytes
//                                       64-127 read 0xFF and nothing follows it
//   monitor.ddc_levels = N              4F15h BL=00h levels (bit 0 DDC1, 1 DDC2, 2 blanked,
//                                       3/4 DDC2 at A2/A6, 7 multiple ports; default 0x02)
//   monitor.ddc_seconds = N             4F15h BL=00h transfer time (default 1)
//   panel.supplemental = yes/no         4F11h BL=00h answered (yes)
//   panel.info = yes/no                 4F11h BL=01h answered (yes)
//   panel.signature = TEXT              the supplemental block's signature ("VBE/FP")
//   panel.signature_nul = yes/no        no: the signature fills the whole 256-byte block
//   panel.version = 0xNNNN              the supplemental block's version word (0x0100)
//   panel.size = WxH                    panel size in pixels (1024x768)
//   panel.kind = 0xNN                   byte 4: bit 0 colour, bit 1 dual, bits 7-2 type (0x05)
//   panel.rgb_bits = R:G:B              bits per primary (6:6:6)
//   panel.reserved_bits = N             reserved bits per primary (0)

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

#include <cstdint>
#include <vector>

namespace sim {

std::vector<uint8_t> build_monitor_edid13();
std::vector<uint8_t> build_monitor_edid20();

struct flat_panel_config {
    bool supplemental = true;
    bool info = true;
    std::string signature = "VBE/FP";
    bool signature_nul = true;
    uint16_t version = 0x0100;
    uint16_t width = 1024, height = 768;
    uint8_t kind = 0x05;              // TFT, colour
    uint8_t red_bits = 6, green_bits = 6, blue_bits = 6;
    uint8_t reserved_bits = 0;
};

std::vector<uint8_t> build_panel_supplemental_block(const flat_panel_config& panel);
std::vector<uint8_t> build_panel_info_block(const flat_panel_config& panel);

void install_monitor(machine& m, config& settings);

}  // namespace sim
