#pragma once
// The video option ROM the simulated PC places at 0xC0000: option-ROM header (0x55 0xAA,
// length in 512-byte units, checksum byte at 0x17, table offset at 0x1A), the "$VBT" table
// with its length word, checksum byte and data-block offset, and a build-date text.

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

constexpr uint32_t OPTION_ROM_BASE = 0xC0000;

struct option_rom_layout {
    uint8_t size_units = 128;            // 64 KB
    uint16_t vbt_offset = 0x0400;        // word at 0x1A
    uint16_t vbt_length = 0x0200;        // length word at table + 0x18
    uint32_t data_block_offset = 0x0030; // dword at table + 0x1C, from the signature
    std::string data_block_texts = "Dunmere Integrated Graphics Video BIOS\r\nPC 2.0 Display Core\r\n";
    uint16_t date_offset = 0x0100;
    std::string build_date = "03/14/07"; // empty: no date text in the image
    bool with_vbt = true;
    bool valid_checksum = true;          // false: the byte sum of the image is off by one
};

// Builds the image; the checksum byte at 0x17 makes the bytes sum to 0 unless the layout
// asks for a wrong one. Pieces that would not fit inside the image are left out.
std::vector<uint8_t> build_option_rom(const option_rom_layout& layout);

} // namespace sim
