#include "scriptvalues/HexText.h"

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

void ByteToHex(char* destination, std::uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    destination[0] = digits[byte >> 4];
    destination[1] = digits[byte & 0x0F];
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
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
    if (IsHexDigit(*position))
        value = value * 16 + HexDigitValue(*position++);
    destination = static_cast<std::uint8_t>(value);
    return position;
}
