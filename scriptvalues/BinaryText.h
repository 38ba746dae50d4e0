#pragma once
// Binary number literals: "0b101" (prefix form) and "101b" (suffix form).

#include <cstdint>
#include <string>

// Reads the binary digits of a NUL-terminated text; the prefix form skips the first two
// characters. 'b' or 'B' ends the number, '1' adds a 1 bit and every other character a 0 bit;
// bits beyond 32 are lost.
std::int32_t ParseBinary(const char* text, bool suffixForm);

// The value's binary digits (as 32 unsigned bits, no leading zeros, "0" for 0), with "0b" in
// front in the prefix form or "b" behind in the suffix form.
std::string FormatBinary(std::int32_t value, bool suffixForm = false);
