/*
 * Converts between a GUID and its 38-character braced registry text. Formatting prints fixed-width
 * upper-case hexadecimal fields. Parsing checks the length, braces and dash positions, then reads
 * each field at a fixed offset.
 */
#include "host/com/Guid.h"

#include "base/HexDigit.h"

#include <cstdio>

std::string FormatGuid(REFGUID guid)
{
    // The formatted text is exactly 38 characters plus its NUL, so 40 bytes suffice.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

namespace {

// Reads `digits` hexadecimal digits at `pos`.
bool ReadHex(std::string_view text, std::size_t pos, int digits, std::uint32_t& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = ParseHexDigit(text[pos + static_cast<std::size_t>(i)]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

} // namespace

// Parsing is all-or-nothing: the fields go into a local copy, and `guid` is written only after
// every field has been read.
bool ParseGuid(std::string_view text, GUID& guid)
{
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        return false;
    GUID parsed;
    std::uint32_t value = 0;
    if (!ReadHex(text, 1, 8, value))
        return false;
    parsed.Data1 = value;
    if (!ReadHex(text, 10, 4, value))
        return false;
    parsed.Data2 = static_cast<WORD>(value);
    if (!ReadHex(text, 15, 4, value))
        return false;
    parsed.Data3 = static_cast<WORD>(value);
    // These are the offsets of the eight two-digit bytes: 20 and 22 in the fourth group, then 25
    // to 35 in steps of two, which skips the dash at 24.
    static constexpr std::size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, bytePos[i], 2, value))
            return false;
        parsed.Data4[i] = static_cast<BYTE>(value);
    }
    guid = parsed;
    return true;
}
