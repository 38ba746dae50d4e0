/*
 * Converts between code page 1252 bytes and Unicode: bytes 0x80-0x9F go through the High table and
 * every other byte maps to the same value, while the reverse tests the plain ranges and then scans
 * the table. Turning text into UTF-8 encodes each byte's character with AppendUtf8; turning UTF-8
 * into the code page decodes with NextUtf8 and gives up at the first bad sequence or unmapped
 * character.
 */
#include "base/Cp1252.h"

namespace {

// Characters of the bytes 0x80 to 0x9F; every other byte is the character of the same value.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes at most suffice here, since the only caller passes characters from Cp1252ToUnicode,
// all below 0x10000.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character that starts at text[at] and its length in bytes; none for a malformed,
// overlong or surrogate sequence.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Too few bytes remain for the length the lead byte announces.
    if (text.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest value each length may carry: C0 80 decodes to 0 with length 2, below 0x80, so
    // it is refused as overlong.
    constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    at += length;
    return c;
}

} // namespace

char16_t Cp1252ToUnicode(std::uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? High[byte - 0x80] : byte;
}

int UnicodeToCp1252(char32_t character)
{
    // Bytes below 0x80 and from 0xA0 to 0xFF are their own characters, so U+00E9 gives 0xE9;
    // U+0081 lies outside both ranges but is found at index 1 of the table, giving 0x81.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    for (int i = 0; i < 32; ++i)
        if (High[i] == character)
            return 0x80 + i;
    return -1;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char byte : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<std::uint8_t>(byte)));
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> c = NextUtf8(text, at);
        if (!c)
            return std::nullopt;
        const int byte = UnicodeToCp1252(*c);
        if (byte < 0)
            return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}
