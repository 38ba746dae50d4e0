/*
 * Translates between raw text and backslash-escaped text. DecodeEscapes walks the text once, and
 * at each backslash it picks a simple escape letter, an octal run, a \x run or a literal
 * backslash, in that order. EncodeEscapes emits the same escape letters that SimpleEscape decodes,
 * for the characters 7 to 13, quotes and backslash.
 */
#include "scriptvalues/Escapes.h"

#include "base/HexDigit.h"
#include "scriptvalues/HexText.h"

namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The character of a simple escape letter, or 0 when the letter names none.
char SimpleEscape(char letter)
{
    // Returning 0 works as "no simple escape" because none of these letters maps to NUL.
    switch (letter) {
    case '"': return '"';
    case '\'': return '\'';
    case '?': return '?';
    case '\\': return '\\';
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return 0;
    }
}

} // namespace

std::string DecodeEscapes(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const char* p = text;
    while (*p) {
        if (*p != '\\') {
            out += *p++;
            continue;
        }
        // A backslash as the last character adds a NUL and stops, so the loop never reads past the
        // terminator.
        char next = p[1];
        if (next == '\0') {
            out += '\0';
            break;
        }
        if (char simple = SimpleEscape(next)) {
            out += simple;
            p += 2;
        } else if (IsOctalDigit(next)) {
            unsigned value = 0;
            const char* digit = p + 1;
            // At most three octal digits are taken: "\1234" gives 0123 (83) followed by '4', and
            // "\777" gives 511 & 0xFF = 255.
            for (int n = 0; n < 3 && IsOctalDigit(*digit); ++n, ++digit)
                value = value * 8 + static_cast<unsigned>(*digit - '0');
            out += static_cast<char>(value & 0xFF);
            p = digit;
        } else if (next == 'x' && IsHexDigit(p[2])) {
            unsigned value = 0;
            const char* digit = p + 2;
            // Up to three hex digits are taken: "\x141" gives 0x141 & 0xFF = 0x41.
            for (int n = 0; n < 3 && IsHexDigit(*digit); ++n, ++digit)
                value = value * 16 + static_cast<unsigned>(HexDigitValue(*digit));
            out += static_cast<char>(value & 0xFF);
            p = digit;
        } else {
            // Not an escape: the backslash is an ordinary character.
            out += '\\';
            // Only the backslash is consumed here; the character after it is copied on the next
            // pass.
            ++p;
        }
    }
    return out;
}

std::string EncodeEscapes(const char* text)
{
    std::string out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case 7: out += "\\a"; break;
        case 8: out += "\\b"; break;
        case 9: out += "\\t"; break;
        case 10: out += "\\n"; break;
        case 11: out += "\\v"; break;
        case 12: out += "\\f"; break;
        case 13: out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        default: out += *p; break;
        }
    }
    return out;
}
