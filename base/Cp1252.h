#pragma once
// Code page 1252, the 8-bit text of the window programs' model (window texts, images,
// scripts, settings files, platform data), and its way to and from Unicode. Every byte has a
// character: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same number, as the platform maps them, so a text
// goes to UTF-8 and back unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The character of a byte.
char16_t Cp1252ToUnicode(std::uint8_t byte);
// The byte of a character, or -1 when the code page has none.
int UnicodeToCp1252(char32_t character);

// Every byte as its character in UTF-8.
std::string Cp1252ToUtf8(std::string_view text);
// The code page 1252 bytes of a UTF-8 text; none when the text is not valid UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view text);
