/*
 * Turns option value text into numbers. read_digits sums digits in 64 bits and stops at the first
 * character that is not a digit. The read_* functions return how many characters they used and
 * print nothing. The parse_* functions add whole-text, range and byte rules on top, write the
 * output only on success, and send their message through error_write on failure.
 */
#include "diagnostics/framework/OptionValues.h"

#include "base/HexDigit.h"
#include "diagnostics/framework/Output.h"

#include <cstring>

namespace {

// The digit's value in a base of 10 or 16, or -1.
int digit_value(char c, int base)
{
    const int digit = ParseHexDigit(c);
    // A digit value at or above `base` is refused, which keeps hex letters out of decimal numbers.
    return digit < base ? digit : -1;
}

int read_digits(const char* text, int base, std::uint32_t* out)
{
    std::uint64_t value = 0;
    int length = 0;
    for (int digit; (digit = digit_value(text[length], base)) >= 0; ++length) {
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after every digit, so the 64-bit sum never overflows. "4294967296" passes
        // 0xFFFFFFFF and returns 0 even though digits were read.
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    // On no digits or on overflow, `out` is left as it was.
    if (length > 0)
        *out = static_cast<std::uint32_t>(value);
    return length;
}

int fail(const char* message)
{
    error_write(message);
    return 0;
}

// A decimal number that is the whole text: 1, else 0 (nothing printed).
bool whole_decimal(const char* text, std::uint32_t* out)
{
    if (!text)
        return false;
    std::uint32_t value = 0;
    const int length = read_decimal_number(text, &value);
    // Trailing characters refuse the text: "12x" reads 2 characters, and text[2] is 'x'.
    if (length == 0 || text[length] != '\0')
        return false;
    *out = value;
    return true;
}

} // namespace

int read_decimal_number(const char* text, std::uint32_t* out)
{
    return text ? read_digits(text, 10, out) : 0;
}

int read_hex_number(const char* text, std::uint32_t* out)
{
    if (!text)
        return 0;
    int prefix = 0;
    // The prefix counts only when a hex digit follows it. "0x1F" returns 4 with value 31.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && digit_value(text[2], 16) >= 0)
        prefix = 2;
    const int length = read_digits(text + prefix, 16, out);
    return length > 0 ? prefix + length : 0;
}

int parse_on_off(const char* text, std::uint32_t* out)
{
    if (text && std::strcmp(text, "on") == 0) {
        *out = 1;
        return 1;
    }
    if (text && std::strcmp(text, "off") == 0) {
        *out = 0;
        return 1;
    }
    return fail(INVALID_ON_OFF);
}

int parse_decimal_in_range(const char* text, std::uint32_t* out, std::uint32_t min, std::uint32_t max)
{
    std::uint32_t value = 0;
    if (!whole_decimal(text, &value))
        return fail(INVALID_VALUE);
    // The whole-text check comes before the range check, so "abc" and an out-of-range "500" give
    // different messages.
    if (value < min || value > max)
        return fail(VALUE_OUT_OF_RANGE);
    *out = value;
    return 1;
}

int parse_hex_value(const char* text, std::uint32_t* out)
{
    std::uint32_t value = 0;
    if (read_hex_number(text, &value) == 0)
        return fail(INVALID_HEX_VALUE);
    *out = value;
    return 1;
}

int parse_decimal_value(const char* text, std::uint32_t* out)
{
    std::uint32_t value = 0;
    if (read_decimal_number(text, &value) == 0)
        return fail(INVALID_DECIMAL_VALUE);
    *out = value;
    return 1;
}

int parse_byte_in_range(const char* text, std::uint8_t* out, std::uint8_t min, std::uint8_t max)
{
    std::uint32_t value = 0;
    // The range is checked on the 32-bit value before the byte cast, so 300 is refused rather than
    // stored as 44.
    if (!whole_decimal(text, &value) || value < min || value > max)
        return fail(INVALID_BYTE_VALUE);
    *out = static_cast<std::uint8_t>(value);
    return 1;
}
