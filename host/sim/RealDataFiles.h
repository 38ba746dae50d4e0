#pragma once
// Files that carry a real machine's data into the simulated PC:
//   a PCI function's configuration space, as the sysfs config file holds it (64, 256 or
//   4096 bytes) or as the text of an `lspci -x` dump ("00: 86 80 02 41 ..." lines, 16
//   bytes a line, offsets in hexadecimal; the function's heading line is skipped);
//   an option ROM image (at most the 128 KiB of the option-ROM region);
//   a monitor's EDID (one or two 128-byte blocks).
// Each reader returns the bytes, or nullopt with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

std::optional<std::vector<uint8_t>> read_config_space_file(const std::string& path, std::string& error);
// The bytes of an `lspci -x` dump text; nullopt when a line is malformed or a second
// function begins.
std::optional<std::vector<uint8_t>> parse_config_dump(std::string_view text, std::string& error);
std::optional<std::vector<uint8_t>> read_option_rom_file(const std::string& path, std::string& error);
std::optional<std::vector<uint8_t>> read_edid_file(const std::string& path, std::string& error);

}  // namespace sim
