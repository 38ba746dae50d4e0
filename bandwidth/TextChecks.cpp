/*
 * Tests whether every byte of a text belongs to one set of characters. Each test is false for an
 * empty text.
 */
#include "bandwidth/TextChecks.h"

#include <algorithm>

namespace {
bool AllOf(std::string_view text, bool (*test)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool IsNumberText(std::string_view text)
{
    // The characters may come in any order and number: "1.2.3" and "." pass, while "-1" fails.
    return AllOf(text, [](char c) { return IsDigit(c) || c == '.'; });
}

bool IsDigitText(std::string_view text) { return AllOf(text, IsDigit); }

bool IsLetterText(std::string_view text)
{
    return AllOf(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}
