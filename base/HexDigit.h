#pragma once
// Hexadecimal digits (either case), for the readers of hexadecimal texts. Only the ASCII
// digits count, whatever the locale.

// 0-15, or -1 when `c` is no hexadecimal digit.
constexpr int ParseHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

constexpr bool IsHexDigit(char c)
{
    return ParseHexDigit(c) >= 0;
}
