/*
 * Checks, reads and writes 32-bit number literals in the five notations. IsNumberLiteral judges
 * the text an item accepts, ParseNumber turns a text into a value, and FormatValue goes the other
 * way, left-padding digits to a field's width with ZeroFilled. The two readers test the notations
 * in different orders, so '0Bh' is refused by one and read by the other.
 */
#include "scriptvalues/NumberText.h"

#include "base/HexDigit.h"
#include "scriptvalues/BinaryText.h"
#include "scriptvalues/HexText.h"

#include <cstdio>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDecDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBinDigit(char c) { return c == '0' || c == '1'; }

bool HasPrefix(const char* p, char letter)
{
    // Reading p[1] stays inside the string, because p[0] is '0' and so p[1] is at worst the
    // terminator.
    return p[0] == '0' && (p[1] == letter || p[1] == letter - 'a' + 'A');
}

bool EndsWith(const std::string& text, char letter)
{
    // Looks at the last character of the whole text, blanks included.
    return !text.empty() && (text.back() == letter || text.back() == letter - 'a' + 'A');
}

// True when every character from p up to the first `stop` letter (either case), or up to
// the end when there is none, satisfies `digit`.
template <class DigitTest>
bool DigitsUpTo(const char* p, char stop, DigitTest digit)
{
    for (; *p; ++p) {
        // Returns at the first stop letter, so nothing behind it is tested; '101b' passes on 1, 0,
        // 1.
        if (*p == stop || *p == stop - 'a' + 'A')
            return true;
        if (!digit(*p))
            return false;
    }
    return true;
}

// Reads hexadecimal digits from p; bits beyond 32 are lost. Returns the number of digits read.
int ReadHex(const char* p, std::uint32_t& value)
{
    int count = 0;
    value = 0;
    for (; IsHexDigit(*p); ++p, ++count)
        value = (value << 4) | static_cast<std::uint32_t>(HexDigitValue(*p));
    return count;
}

std::string ZeroFilled(const std::string& digits, long width)
{
    if (width <= static_cast<long>(digits.size()))
        return digits;
    return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

} // namespace

bool IsNumberLiteral(const std::string& text)
{
    const std::size_t length = text.size();
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    if (!*p)
        return false;
    if (HasPrefix(p, 'x')) {
        if (length == 2)
            return false;
        for (const char* d = p + 2; *d; ++d)
            if (!IsHexDigit(*d))
                return false;
        return true;
    }
    if (HasPrefix(p, 'b')) {
        if (length == 2)
            return false;
        for (const char* d = p + 2; *d; ++d)
            if (!IsBinDigit(*d))
                return false;
        return true;
    }
    // The b suffix is tested before the h suffix, and b is a hex digit, so '1Ab' is judged as
    // binary and refused.
    if (EndsWith(text, 'b')) {
        if (length <= 2)
            return false;
        return DigitsUpTo(p, 'b', IsBinDigit);
    }
    if (EndsWith(text, 'h')) {
        if (length == 1)
            return false;
        return DigitsUpTo(p, 'h', IsHexDigit);
    }
    // Plain decimal allows digits only, so a sign makes the text fail.
    for (; *p; ++p)
        if (!IsDecDigit(*p))
            return false;
    return true;
}

int ParseNumber(const std::string& text, std::int32_t& destination)
{
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    std::uint32_t value = 0;
    if (HasPrefix(p, 'x')) {
        if (ReadHex(p + 2, value) == 0)
            return 0;
    } else if (EndsWith(text, 'h')) {
        // For '0Bh' neither 0x prefix matches, so this branch reads 0 and B, stops at h, and gives
        // 11.
        if (ReadHex(p, value) == 0)
            return 0;
    } else if (HasPrefix(p, 'b')) {
        value = static_cast<std::uint32_t>(ParseBinary(p, false));
    } else if (EndsWith(text, 'b')) {
        value = static_cast<std::uint32_t>(ParseBinary(p, true));
    } else {
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        if (!IsDecDigit(*p))
            return 0;
        for (; IsDecDigit(*p); ++p)
            value = value * 10u + static_cast<std::uint32_t>(*p - '0');
        if (negative)
            value = 0u - value;
    }
    destination = static_cast<std::int32_t>(value);
    return 1;
}

std::string FormatValue(std::int32_t value, int bytes, int bits, int style)
{
    // Negative widths count as 0, so the digits are then shown unpadded.
    const long byteCount = bytes > 0 ? bytes : 0;
    const long bitCount = bits > 0 ? bits : 0;
    char buffer[16];
    switch (style) {
    case ValueStyle_Hex:
    case ValueStyle_EHex: {
        std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
        // With value 0x1A, bytes 2 and bits 0 the width is 4, giving '001A' and then '0x001A'; a
        // negative value shows all eight digits of its unsigned form.
        std::string digits = ZeroFilled(buffer, 2 * byteCount + (bitCount & 7));
        return style == ValueStyle_Hex ? "0x" + digits : digits + "h";
    }
    case ValueStyle_Bin:
    case ValueStyle_EBin: {
        std::string digits = FormatBinary(value, true);
        digits.pop_back(); // the suffix "b"
        digits = ZeroFilled(digits, 8 * byteCount + bitCount);
        return style == ValueStyle_Bin ? "0b" + digits : digits + "b";
    }
    default:
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
        return buffer;
    }
}
