/*
 * Converts single bytes to and from two-digit hex text, using ParseHexDigit and IsHexDigit from
 * base/HexDigit.h.
 */
#include "scriptvalues/HexText.h"

#include "base/HexDigit.h"

void ByteToHex(char* destination, std::uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    // For 0x3C, 0x3C >> 4 gives '3' and 0x3C & 0x0F gives 'C'.
    destination[0] = digits[byte >> 4];
    destination[1] = digits[byte & 0x0F];
}

int HexDigitValue(char c)
{
    const int value = ParseHexDigit(c);
    return value < 0 ? 0 : value;
}

const char* ParseHexByte(std::uint8_t& destination, const char* position)
{
    if (!position)
        return nullptr;
    while (*position && !IsHexDigit(*position))
        ++position;
    if (!*position)
        return nullptr;
    int value = HexDigitValue(*position++);
    // A lone digit keeps its own value: "7 " reads as 7, while "7F" reads as 127.
    if (IsHexDigit(*position))
        value = value * 16 + HexDigitValue(*position++);
    destination = static_cast<std::uint8_t>(value);
    return position;
}
