#pragma once
// Letter case by the ASCII rule, the same in every locale: only 'A'-'Z' and 'a'-'z' change
// case or count as letters; every other byte (code page 1252's letters above 0x7F included)
// stays as it is. The C library's case functions follow the locale instead (a Turkish one
// folds 'I' to a dotless i, which no single byte holds, and leaves it), so the kit folds case
// with these alone.

#include <string>
#include <string_view>

constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiLetter(char c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLowered(std::string_view text);
std::string AsciiUppered(std::string_view text);

// The order of the two texts with their letters folded to lower case: negative, 0 or
// positive; bytes compare as unsigned values, and a text sorts before the longer texts it
// begins.
int CompareAsciiNoCase(std::string_view a, std::string_view b);
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
