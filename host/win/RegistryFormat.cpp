/*
 * Converts a RegTree to and from the registry file's text. FormatTree writes a header comment,
 * then one "[ROOT\path]" line per key followed by its value lines, recursing through sub-keys in
 * map order. ParseTree reads line by line: each key line selects its key, creating it if needed,
 * and each value line after it is stored in that key. Names and text values are written with %XX
 * escapes, which Unescape reverses when reading.
 */
#include "host/win/RegistryFormat.h"

#include "base/HexDigit.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace registry __attribute__((visibility("hidden"))) {
namespace {

// These bytes are written as "%XX": a newline becomes "%0A", '%' becomes "%25", and '"' becomes
// "%22".
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == ']'; }

void AppendEscaped(std::string& out, std::string_view text)
{
    for (unsigned char c : text) {
        if (NeedsEscape(c)) {
            char code[4];
            // code holds the three characters of "%XX" plus the NUL.
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
}

// Undoes AppendEscaped; false on a broken "%" sequence.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two more characters after it, so a trailing "%4" fails.
        if (i + 2 >= text.size())
            return false;
        const int high = ParseHexDigit(text[i + 1]);
        const int low = ParseHexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return false;
        // "%25" gives 2*16+5 = 37, which is '%'.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

void AppendValueLine(std::string& out, const std::string& name, const RegValue& value)
{
    // The unnamed value is written as '@', which ParseValueLine reads back as an empty name.
    if (name.empty()) {
        out += '@';
    } else {
        out += '"';
        AppendEscaped(out, name);
        out += '"';
    }
    out += '=';
    char number[16];
    if (IsTextType(value.type)) {
        if (value.type == REG_EXPAND_SZ)
            out += "expand:";
        std::string_view text(reinterpret_cast<const char*>(value.data.data()), value.data.size());
        // The stored trailing NUL is dropped here, and ParseValueLine adds it back.
        if (!text.empty() && text.back() == '\0')
            text.remove_suffix(1);
        out += '"';
        AppendEscaped(out, text);
        out += '"';
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD v = 0;
        std::memcpy(&v, value.data.data(), 4);
        std::snprintf(number, sizeof number, "dword:%08X", static_cast<unsigned>(v));
        out += number;
    } else {
        // Bytes 01 and FF of type 3 give "hex(3):01,FF", and empty data gives "hex(3):".
        std::snprintf(number, sizeof number, "hex(%u):", static_cast<unsigned>(value.type));
        out += number;
        for (std::size_t i = 0; i < value.data.size(); ++i) {
            std::snprintf(number, sizeof number, i ? ",%02X" : "%02X", value.data[i]);
            out += number;
        }
    }
    out += '\n';
}

// path is one buffer shared by the whole recursion; mark and resize restore it after each sub-key.
// Sub-keys always get a line even when empty, so empty keys survive a rewrite.
void AppendKey(std::string& out, std::string& path, const RegKey& key, bool writeLine)
{
    if (writeLine) {
        out += "\n[";
        out += path;
        out += "]\n";
        for (const auto& [name, value] : key.values)
            AppendValueLine(out, name, value);
    }
    for (const auto& [name, sub] : key.subKeys) {
        const std::size_t mark = path.size();
        path += '\\';
        AppendEscaped(path, name);
        AppendKey(out, path, sub, true);
        path.resize(mark);
    }
}

// Reads a quoted, escaped text at the front of `rest` and moves past it.
bool TakeQuoted(std::string_view& rest, std::string& text)
{
    if (rest.empty() || rest.front() != '"')
        return false;
    // Escaping never leaves a '"' inside the text, so the first quote after the opening one closes
    // it.
    const std::size_t end = rest.find('"', 1);
    if (end == std::string_view::npos)
        return false;
    if (!Unescape(rest.substr(1, end - 1), text))
        return false;
    rest.remove_prefix(end + 1);
    return true;
}

bool ParseHexBytes(std::string_view text, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    while (true) {
        if (text.size() < 2)
            return false;
        const int high = ParseHexDigit(text[0]);
        const int low = ParseHexDigit(text[1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
        // This caps the data at MaxRegistryValueSize while parsing, before more bytes are read.
        if (bytes.size() > MaxRegistryValueSize)
            return false;
        text.remove_prefix(2);
        if (text.empty())
            return true;
        if (text.front() != ',')
            return false;
        text.remove_prefix(1);
    }
}

bool ParseValueLine(std::string_view line, std::string& name, RegValue& value)
{
    if (!line.empty() && line.front() == '@') {
        name.clear();
        line.remove_prefix(1);
    } else if (!TakeQuoted(line, name) || name.empty()) {
        return false;
    }
    if (line.empty() || line.front() != '=')
        return false;
    line.remove_prefix(1);
    value = RegValue{};
    std::string text;
    // A quoted text with no prefix is REG_SZ.
    if (line.starts_with("expand:") || line.starts_with("\"")) {
        value.type = REG_SZ;
        if (line.starts_with("expand:")) {
            value.type = REG_EXPAND_SZ;
            line.remove_prefix(7);
        }
        // Nothing may follow the closing quote. The size bound keeps room for the NUL added below.
        if (!TakeQuoted(line, text) || !line.empty() || text.size() >= MaxRegistryValueSize)
            return false;
        value.data.assign(text.begin(), text.end());
        value.data.push_back(0);
        return true;
    }
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        // A DWORD takes exactly eight hex digits, for example "dword:0000002A".
        if (line.size() != 8)
            return false;
        DWORD v = 0;
        for (char c : line) {
            const int digit = ParseHexDigit(c);
            if (digit < 0)
                return false;
            v = v * 16 + static_cast<DWORD>(digit);
        }
        value.type = REG_DWORD;
        value.data.resize(4);
        std::memcpy(value.data.data(), &v, 4);
        return true;
    }
    if (line.starts_with("hex(")) {
        line.remove_prefix(4);
        const std::size_t close = line.find("):");
        // The type is one to ten decimal digits; the check after the loop rejects values above 32
        // bits.
        if (close == 0 || close == std::string_view::npos || close > 10)
            return false;
        unsigned long type = 0;
        for (char c : line.substr(0, close)) {
            if (c < '0' || c > '9')
                return false;
            type = type * 10 + static_cast<unsigned long>(c - '0');
        }
        if (type > 0xFFFFFFFFul)
            return false;
        value.type = static_cast<DWORD>(type);
        return ParseHexBytes(line.substr(close + 2), value.data);
    }
    return false;
}

// Parses a key line's path ("ROOT\a\b") into its root and steps.
bool ParseKeyLine(std::string_view line, int& root, KeyPath& path)
{
    if (line.size() < 2 || line.back() != ']')
        return false;
    // Strips the '[' and ']' so that line holds "ROOT" or "ROOT\steps".
    line = line.substr(1, line.size() - 2);
    const std::size_t cut = line.find('\\');
    const std::string_view rootName = line.substr(0, cut);
    root = -1;
    for (int i = 0; i < RootCount; ++i)
        if (rootName == RootNames[i])
            root = i;
    if (root < 0)
        return false;
    path.clear();
    if (cut == std::string_view::npos)
        return true;
    std::string escaped(line.substr(cut + 1));
    std::string plain;
    if (!Unescape(escaped, plain))
        return false;
    // A key line that names steps must yield at least one, so an empty path after the root is
    // rejected.
    return SplitPath(plain.c_str(), path) == ERROR_SUCCESS && !path.empty();
}

} // namespace

std::string FormatTree(const RegTree& tree)
{
    std::string out = "; Registry of the kit's window programs; rewritten whole on every change "
                      "(comments are not kept).\n";
    for (int root = 0; root < RootCount; ++root) {
        std::string path = RootNames[root];
        // A root's own line is written only when the root has values; its sub-keys are written
        // either way.
        AppendKey(out, path, tree.roots[root], !tree.roots[root].values.empty());
    }
    return out;
}

bool ParseTree(const std::string& text, RegTree& tree, std::string& error)
{
    // The tree is cleared first; after a failure it holds what the lines before the error added.
    tree = RegTree{};
    RegKey* current = nullptr;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        // pos moves past the newline, so a last line without a newline is still read once.
        pos = end + 1;
        ++lineNumber;
        // Lines ending in CRLF are accepted.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines and ';' comments are skipped, and that includes the header FormatTree
        // writes.
        if (line.empty() || line.front() == ';')
            continue;
        char where[64];
        std::snprintf(where, sizeof where, "line %zu: ", lineNumber);
        if (line.front() == '[') {
            int root = 0;
            KeyPath path;
            if (!ParseKeyLine(line, root, path)) {
                error = std::string(where) + "bad key line";
                return false;
            }
            current = &tree.roots[root];
            for (const std::string& step : path)
                current = &current->subKeys[step];
            continue;
        }
        std::string name;
        RegValue value;
        if (!current) {
            error = std::string(where) + "value before the first key";
            return false;
        }
        if (!ParseValueLine(line, name, value) || name.size() > MaxRegistryValueName) {
            error = std::string(where) + "bad value line";
            return false;
        }
        // For a repeated value name, the later line wins.
        current->values[name] = std::move(value);
    }
    return true;
}

} // namespace registry
