#pragma once
// The value of one hexadecimal digit (either case), for the readers of hexadecimal texts.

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
