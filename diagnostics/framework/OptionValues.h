#pragma once
// The option value parsers. Each writes its value only on success and returns 1, or
// prints its own message (without a newline) on the standard error stream and returns 0;
// the caller then adds which option it was. Numbers are read at full width: a value that
// does not fit 32 bits is refused, never wrapped.

#include <cstdint>

inline constexpr const char INVALID_ON_OFF[] = "Invalid ON/OFF switch specified";
inline constexpr const char INVALID_VALUE[] = "Invalid value specified";
inline constexpr const char VALUE_OUT_OF_RANGE[] = "Value out of range!";
inline constexpr const char INVALID_HEX_VALUE[] = "Invalid hex value specified";
inline constexpr const char INVALID_DECIMAL_VALUE[] = "Invalid decimal value specified";
inline constexpr const char INVALID_BYTE_VALUE[] = "Invalid byte value specified";

// Exactly "on" (1) or "off" (0).
int parse_on_off(const char* text, std::uint32_t* out);

// An unsigned decimal number with nothing after it, min <= value <= max.
int parse_decimal_in_range(const char* text, std::uint32_t* out, std::uint32_t min, std::uint32_t max);

// An unsigned hexadecimal number at the start of the text, with an optional 0x prefix.
int parse_hex_value(const char* text, std::uint32_t* out);

// An unsigned decimal number at the start of the text.
int parse_decimal_value(const char* text, std::uint32_t* out);

// A decimal number min <= value <= max with nothing after it, stored as one byte.
int parse_byte_in_range(const char* text, std::uint8_t* out, std::uint8_t min, std::uint8_t max);

// The number parts below print nothing. Each reads the digits at `text` (hexadecimal ones
// after an optional 0x prefix) and returns the number of characters read, 0 when there is
// no digit or the number does not fit 32 bits.
int read_decimal_number(const char* text, std::uint32_t* out);
int read_hex_number(const char* text, std::uint32_t* out);
