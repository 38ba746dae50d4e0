#pragma once
// Backslash escapes of string literals and STRING lines.

#include <string>

// Decodes the backslash escapes of a NUL-terminated text: the simple escapes (\" \' \? \\,
// \a \b \f \n \r \t \v), octal escapes of up to three digits and \x escapes of up to three
// hexadecimal digits (both taken modulo 256). A backslash before anything else stays in the
// text; a backslash at the very end becomes a NUL character. A null text reads as empty.
std::string DecodeEscapes(const char* text);

// Writes the control characters 7 to 13, quotes and backslashes of a NUL-terminated text as
// escapes, so that DecodeEscapes gives the text back; everything else is copied.
std::string EncodeEscapes(const char* text);
