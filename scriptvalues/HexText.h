#pragma once
// Hexadecimal byte pairs of settings lines.

#include <cstdint>

// Writes the byte as two upper-case hexadecimal digits, high nibble first, into
// destination[0] and destination[1]; no terminator is written.
void ByteToHex(char* destination, std::uint8_t byte);

// 0 to 9 for the digits, 10 to 15 for A to F and a to f, 0 for every other character.
int HexDigitValue(char c);

// Skips characters that are not hexadecimal digits, then reads one byte: two adjacent digits,
// or a single digit followed by anything else. Returns the position behind the digits read,
// or null (destination untouched) when the text ends before a digit.
const char* ParseHexByte(std::uint8_t& destination, const char* position);
