/*
 * Splits a text into trimmed key-value entries, each remembering its line and whether a reader
 * took it. Typed readers record errors against that line, and errors() afterwards adds one for
 * each entry left untaken, so all takes must come before errors() is read.
 */
#include "host/sim/Config.h"

#include "base/HexDigit.h"
#include "base/RegularFile.h"

#include <cstdio>

namespace sim {

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

bool parse_number(std::string_view text, uint64_t& value) {
    text = trim(text);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Twenty characters is the length of 18446744073709551615; longer texts, leading zeros
    // included, are refused outright.
    if (text.empty() || text.size() > 20) return false;
    uint64_t v = 0;
    for (char c : text) {
        const int d = ParseHexDigit(c);
        if (d < 0 || d >= base) return false;
        // Refuses before the multiply would overflow: in decimal, 18446744073709551616 fails on
        // its last digit.
        if (v > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) return false;
        v = v * uint64_t(base) + uint64_t(d);
    }
    value = v;
    return true;
}

std::optional<config> config::parse(std::string_view text, std::string& error) {
    config c;
    int line_number = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline is still read; line_number counts from 1, blank and
        // comment lines included.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++line_number;
        line = trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        size_t eq = line.find('=');
        // An empty value is allowed; only a missing '=' or an empty key fails, and parsing stops
        // at the first such line.
        if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty()) {
            error = "line " + std::to_string(line_number) + ": expected 'key = value'";
            return std::nullopt;
        }
        c.set(std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1))), line_number);
    }
    return c;
}

std::optional<config> config::load_file(const std::string& path, std::string& error) {
    const RegularTextRead read = ReadRegularTextFile(path, config_file_limit);
    if (!read.Ok()) {
        error = DescribeRegularFileStatus(path, read.status, config_file_limit, read.errorNumber);
        return std::nullopt;
    }
    auto c = parse(read.text, error);
    // The parse error gains the path in front; source_ is set only for a configuration that
    // parsed.
    if (!c) error = path + ": " + error;
    else c->source_ = path;
    return c;
}

void config::set(const std::string& key, const std::string& value, int line) {
    // A repeated key replaces the earlier entry, its line and taken mark with it.
    entries_[key] = entry{value, line, false};
}

std::optional<std::string> config::take(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // The mark is set before any typed check, so a bad value is reported once, by the reader, and
    // not again as unknown.
    it->second.taken = true;
    return it->second.value;
}

std::optional<uint64_t> config::take_number(const std::string& key, uint64_t min, uint64_t max) {
    auto v = take(key);
    if (!v) return std::nullopt;
    uint64_t n = 0;
    if (!parse_number(*v, n) || n < min || n > max) {
        char range[64];
        std::snprintf(range, sizeof range, "a number from %llu to %llu", (unsigned long long)min,
                      (unsigned long long)max);
        add_error(key, std::string("expected ") + range);
        return std::nullopt;
    }
    return n;
}

std::optional<bool> config::take_flag(const std::string& key) {
    auto v = take(key);
    if (!v) return std::nullopt;
    if (*v == "yes" || *v == "on" || *v == "1" || *v == "true") return true;
    if (*v == "no" || *v == "off" || *v == "0" || *v == "false") return false;
    add_error(key, "expected yes or no");
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> config::take_prefixed(const std::string& prefix) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [key, e] : entries_) {
        // Keys shorter than the prefix never match; an empty prefix takes every key.
        if (key.compare(0, prefix.size(), prefix) == 0) {
            e.taken = true;
            out.emplace_back(key, e.value);
        }
    }
    return out;
}

void config::add_error(const std::string& key, const std::string& what) {
    auto it = entries_.find(key);
    std::string where = it != entries_.end() && it->second.line > 0 ? "line " + std::to_string(it->second.line) + ": " : "";
    errors_.push_back(where + key + ": " + what);
}

std::vector<std::string> config::errors() const {
    std::vector<std::string> out = errors_;
    // Untaken keys follow the recorded errors, in the map's key order.
    for (const auto& [key, e] : entries_)
        if (!e.taken) out.push_back((e.line > 0 ? "line " + std::to_string(e.line) + ": " : "") + "unknown setting " + key);
    return out;
}

}  // namespace sim
