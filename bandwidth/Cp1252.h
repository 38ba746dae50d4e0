#pragma once
// Texts of the platform data are 8-bit code page 1252; they become UTF-8 where they leave
// for a UTF-8 consumer such as the spreadsheet file.

#include <string>

// Every byte as its code page 1252 character in UTF-8. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string Cp1252ToUtf8(const std::string& text);
