#pragma once
// The simulated PC's configuration: the file named in PRAXOTEK_SIM, one setting a line:
//     key = value
// Blank lines and lines whose first non-blank character is '#' or ';' are ignored; keys
// and values are trimmed; a key given twice keeps its last value. Every part of the
// simulator takes the keys it knows (`take`); a key nobody took is an error, so that a
// misspelt setting never goes unnoticed. host/sim/README.md lists the keys.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The largest configuration file read (1 MiB): settings are short lines.
constexpr size_t config_file_limit = 1024 * 1024;

class config {
public:
    // Parses a configuration text; on a malformed line returns nullopt with the reason.
    static std::optional<config> parse(std::string_view text, std::string& error);
    // Reads a regular file of at most config_file_limit bytes (without waiting on a FIFO or
    // a device) and parses it; nullopt with the reason, naming the file.
    static std::optional<config> load_file(const std::string& path, std::string& error);

    void set(const std::string& key, const std::string& value, int line = 0);
    // The file the configuration was read from; "" for one parsed from a text.
    const std::string& source() const { return source_; }

    // Takes a key's value (it then counts as used).
    std::optional<std::string> take(const std::string& key);
    // Typed readers: record an error (see `errors`) for a value that does not read.
    std::optional<uint64_t> take_number(const std::string& key, uint64_t min, uint64_t max);
    std::optional<bool> take_flag(const std::string& key);
    // Every key that starts with `prefix`, taken.
    std::vector<std::pair<std::string, std::string>> take_prefixed(const std::string& prefix);

    void add_error(const std::string& key, const std::string& what);
    // Errors so far plus one per key nobody took.
    std::vector<std::string> errors() const;

private:
    struct entry {
        std::string value;
        int line = 0;
        bool taken = false;
    };
    std::map<std::string, entry> entries_;
    std::vector<std::string> errors_;
    std::string source_;
};

// Reads a number in decimal or, with "0x", hexadecimal; false for anything else.
bool parse_number(std::string_view text, uint64_t& value);

}  // namespace sim
