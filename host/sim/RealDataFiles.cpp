/*
 * Reads files that hold real hardware data (PCI configuration spaces, option ROMs and EDID
 * blocks). Each goes through read_bytes, which enforces the kind's size limit and its regular-file
 * check. A configuration space is taken either as raw bytes of one of three fixed sizes or, when
 * every byte is printable text, as a hex dump rebuilt line by line by parse_config_dump. Every
 * reader returns nullopt on failure, with the reason left in error.
 */
#include "host/sim/RealDataFiles.h"

#include "base/HexDigit.h"
#include "base/RegularFile.h"

#include <algorithm>
#include <sstream>

namespace sim {

namespace {

constexpr size_t config_space_size = 4096;
// An EDID file holds either one block or two, each half of the file limit.
constexpr size_t edid_block = edid_file_limit / 2;

// The file's bytes when it is a regular file of at most `limit` bytes.
std::optional<std::vector<uint8_t>> read_bytes(const std::string& path, size_t limit, std::string& error) {
    RegularFileRead read = ReadRegularFile(path, limit);
    if (!read.Ok()) {
        error = DescribeRegularFileStatus(path, read.status, limit, read.errorNumber);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool looks_like_text(const std::vector<uint8_t>& bytes) {
    // An empty file does not count as text, so it reaches the raw-size check and is rejected there
    // as holding 0 bytes. Any byte outside printable ASCII and the three whitespace characters
    // makes the file binary.
    return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) {
        return b == '\n' || b == '\r' || b == '\t' || (b >= 0x20 && b < 0x7F);
    });
}

// "XX: hh hh ..." -> offset and bytes; false for any other line.
bool parse_dump_line(std::string_view line, size_t& offset, std::vector<uint8_t>& bytes) {
    const size_t colon = line.find(':');
    // The offset has 1 to 3 hex digits followed by ": ". A heading such as "00:1f.0 ISA bridge"
    // fails because the colon is followed by '1', not a space.
    if (colon == 0 || colon == std::string_view::npos || colon > 3 || line.size() < colon + 4 || line[colon + 1] != ' ')
        return false;
    offset = 0;
    for (size_t i = 0; i < colon; ++i) {
        const int d = ParseHexDigit(line[i]);
        if (d < 0) return false;
        offset = offset * 16 + size_t(d);
    }
    bytes.clear();
    size_t i = colon + 2;
    while (i < line.size()) {
        if (i + 2 > line.size()) return false;
        const int high = ParseHexDigit(line[i]), low = ParseHexDigit(line[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(uint8_t(high * 16 + low));
        i += 2;
        // Each byte must be exactly two digits followed by spaces or the line's end, so "0080" is
        // rejected. "10: 00 80 86" gives offset 0x10 and three bytes.
        if (i < line.size() && line[i] != ' ') return false;
        while (i < line.size() && line[i] == ' ') ++i;
    }
    return !bytes.empty() && bytes.size() <= 16;
}

}  // namespace

std::optional<std::vector<uint8_t>> parse_config_dump(std::string_view text, std::string& error) {
    std::vector<uint8_t> space;
    std::istringstream lines{std::string(text)};
    std::string line;
    size_t expected = 0;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        size_t offset = 0;
        std::vector<uint8_t> bytes;
        if (!parse_dump_line(line, offset, bytes)) {
            // Lines that are not dump lines are skipped only before the first data line. After
            // that, a second function's heading is an error.
            if (space.empty()) continue;  // the function's heading line
            error = "line " + std::to_string(number) + " of the dump is not \"XX: hh hh ...\" (one function a file)";
            return std::nullopt;
        }
        // Lines must be contiguous: after "00:" with 16 bytes the next must start at "10:". No
        // line may reach past 4096 bytes.
        if (offset != expected || offset + bytes.size() > config_space_size) {
            error = "line " + std::to_string(number) + " of the dump is at offset " + std::to_string(offset) +
                    ", expected " + std::to_string(expected);
            return std::nullopt;
        }
        space.insert(space.end(), bytes.begin(), bytes.end());
        expected = space.size();
    }
    if (space.size() < 64) {
        error = "the dump holds fewer than the 64 bytes of a configuration header";
        return std::nullopt;
    }
    return space;
}

std::optional<std::vector<uint8_t>> read_config_space_file(const std::string& path, std::string& error) {
    auto bytes = read_bytes(path, config_space_file_limit, error);
    if (!bytes) return std::nullopt;
    if (looks_like_text(*bytes)) {
        auto space = parse_config_dump(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
        if (!space) error = path + ": " + error;
        return space;
    }
    // A text dump may be any length from 64 to 4096 bytes, but a raw file must be exactly 64, 256
    // or 4096 bytes.
    if (bytes->size() != 64 && bytes->size() != 256 && bytes->size() != config_space_size) {
        error = path + " holds " + std::to_string(bytes->size()) +
                " bytes; a configuration space file holds 64, 256 or 4096";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> read_option_rom_file(const std::string& path, std::string& error) {
    auto bytes = read_bytes(path, option_rom_file_limit, error);
    // A failed read passes through with read_bytes' message. Only a file that was read but is
    // empty gets its own error here.
    if (bytes && bytes->empty()) {
        error = path + " is empty";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> read_edid_file(const std::string& path, std::string& error) {
    auto bytes = read_bytes(path, edid_file_limit, error);
    if (bytes && bytes->size() != edid_block && bytes->size() != 2 * edid_block) {
        error = path + " holds " + std::to_string(bytes->size()) + " bytes; an EDID file holds 128 or 256";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace sim
