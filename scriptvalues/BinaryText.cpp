/*
 * Converts 32-bit values to and from binary digit text, with a "0b" prefix or a "b" suffix.
 */
#include "scriptvalues/BinaryText.h"

std::int32_t ParseBinary(const char* text, bool suffixForm)
{
    if (!text)
        return 0;
    const char* p = text;
    if (!suffixForm) {
        // The prefix form skips two characters without checking what they are, and stops early at
        // the terminator.
        for (int skip = 0; skip < 2 && *p; ++skip)
            ++p;
    }
    std::uint32_t value = 0;
    for (; *p; ++p) {
        if (*p == 'b' || *p == 'B')
            break;
        value = (value << 1) | (*p == '1' ? 1u : 0u);
    }
    return static_cast<std::int32_t>(value);
}

std::string FormatBinary(std::int32_t value, bool suffixForm)
{
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    std::string digits;
    // The do-while gives 0 one digit. Shifting the unsigned copy ends after at most 32 digits,
    // also for negative values.
    do {
        digits.insert(digits.begin(), (bits & 1) ? '1' : '0');
        bits >>= 1;
    } while (bits);
    return suffixForm ? digits + "b" : "0b" + digits;
}
