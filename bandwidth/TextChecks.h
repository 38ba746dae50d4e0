#pragma once
// Checks of typed texts, shared by the Display Settings dialog and the custom modes. Each is
// false for an empty text; bytes above 127 are none of digit, point or letter.

#include <string_view>

// Only the digits 0 to 9 and ".".
bool IsNumberText(std::string_view text);
// Only the digits 0 to 9.
bool IsDigitText(std::string_view text);
// Only the letters A to Z and a to z.
bool IsLetterText(std::string_view text);
