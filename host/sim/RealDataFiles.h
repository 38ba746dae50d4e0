#pragma once
// Files that carry a real machine's data into the simulated PC:
//   a PCI function's configuration space, as the sysfs config file holds it (64, 256 or
//   4096 bytes) or as the text of an `lspci -x` dump ("00: 86 80 02 41 ..." lines, 16
//   bytes a line, offsets in hexadecimal; the function's heading line is skipped);
//   an option ROM image (at most the 128 KiB of the option-ROM region);
//   a monitor's EDID (one or two 128-byte blocks).
// Each reader takes only a regular file (a FIFO or a device is never waited on or read) of
// at most its limit, and returns the bytes, or nullopt with the reason naming the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The largest file each reader takes, in bytes: a dump text is larger than the 4096 bytes
// of configuration space it shows (about 3.2 characters a byte).
constexpr size_t config_space_file_limit = 16 * 1024;
constexpr size_t option_rom_file_limit = 128 * 1024;  // the option-ROM region
constexpr size_t edid_file_limit = 256;               // two 128-byte blocks

std::optional<std::vector<uint8_t>> read_config_space_file(const std::string& path, std::string& error);
// The bytes of an `lspci -x` dump text; nullopt when a line is malformed or a second
// function begins.
std::optional<std::vector<uint8_t>> parse_config_dump(std::string_view text, std::string& error);
std::optional<std::vector<uint8_t>> read_option_rom_file(const std::string& path, std::string& error);
std::optional<std::vector<uint8_t>> read_edid_file(const std::string& path, std::string& error);

}  // namespace sim
