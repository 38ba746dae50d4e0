#pragma once
// Number literals in the five notations of number items and table columns:
// 0x1A (HEX), 1Ah (EHEX), decimal (DEC), 0b101 (BIN) and 101b (EBIN).

#include <cstdint>
#include <string>

// The display styles of number items and table columns, as FormatValue takes them.
enum ValueStyle : int {
    ValueStyle_Hex = 0,    // "0x" then upper-case hexadecimal digits
    ValueStyle_EHex = 1,   // upper-case hexadecimal digits then "h"
    ValueStyle_Dec = 2,    // signed decimal
    ValueStyle_Bin = 3,    // "0b" then binary digits
    ValueStyle_EBin = 4,   // binary digits then "b"
};

// Whether an entered text is a number literal that an item accepts. Leading blanks and tabs
// are skipped; the length tests count the whole text. Refuses on purpose, among others, '0x',
// '0b', '1b' (too short), '0Bh' (judged as a 0b literal), '-5' and trailing blanks; callers that
// must accept an unchanged field compare with the shown text first.
bool IsNumberLiteral(const std::string& text);

// Reads a number in any of the five notations (leading blanks and tabs skipped); decimal
// takes an optional sign and wraps modulo 2^32. Returns 1 and writes destination on success,
// 0 and leaves it alone on failure. The h suffix is tested before the 0b prefix, so '0Bh'
// reads as 11.
int ParseNumber(const std::string& text, std::int32_t& destination);

// Shows a value of a field of `bytes` bytes and `bits` bits in a style 0 to 4. The digit count
// (hexadecimal 2 x bytes + (bits AND 7), binary 8 x bytes + bits) is a minimum, never a cut.
// Any other style shows the value as DEC.
std::string FormatValue(std::int32_t value, int bytes, int bits, int style);
