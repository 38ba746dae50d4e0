#include "base/HexDigit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HexDigit, DigitsOfEitherCaseHaveTheirValues)
{
    const std::string digits = "0123456789abcdef";
    for (int value = 0; value < 16; ++value) {
        const char lower = digits[static_cast<std::size_t>(value)];
        const char upper = static_cast<char>(lower >= 'a' ? lower - 'a' + 'A' : lower);
        EXPECT_EQ(ParseHexDigit(lower), value) << lower;
        EXPECT_EQ(ParseHexDigit(upper), value) << upper;
        EXPECT_TRUE(IsHexDigit(lower)) << lower;
        EXPECT_TRUE(IsHexDigit(upper)) << upper;
    }
}

TEST(HexDigit, TheCharactersAroundTheDigitsAreNone)
{
    // Beside '0'-'9', 'A'-'F' and 'a'-'f'; the letters after f; blanks, the terminator and
    // bytes above ASCII (a plain char is signed here, so these are negative).
    const char others[] = {'/', ':', '@', 'G', '`', 'g', 'x', 'X', 'z', ' ', '\t', '\0', '-', '+',
                           '\x80', '\xB0', '\xC1', '\xE6', '\xFF'};
    for (const char c : others) {
        EXPECT_EQ(ParseHexDigit(c), -1) << int(static_cast<unsigned char>(c));
        EXPECT_FALSE(IsHexDigit(c)) << int(static_cast<unsigned char>(c));
    }
}

static_assert(ParseHexDigit('F') == 15 && ParseHexDigit('0') == 0 && !IsHexDigit('g'));

} // namespace
