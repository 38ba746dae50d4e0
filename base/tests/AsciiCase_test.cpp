#include "base/AsciiCase.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace {

// Every byte folds as the C library folds it in the "C" locale: the ASCII letters change
// case, every other byte (the code page's letters above 0x7F too) stays.
TEST(AsciiCase, EveryByteFoldsAsInTheCLocale)
{
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        EXPECT_EQ(static_cast<unsigned char>(AsciiLower(c)), std::tolower(byte)) << byte;
        EXPECT_EQ(static_cast<unsigned char>(AsciiUpper(c)), std::toupper(byte)) << byte;
        EXPECT_EQ(IsAsciiLetter(c), std::isalpha(byte) != 0) << byte;
        EXPECT_EQ(IsAsciiLetterOrDigit(c), std::isalnum(byte) != 0) << byte;
        EXPECT_EQ(IsAsciiSpace(c), std::isspace(byte) != 0) << byte;
        EXPECT_EQ(IsAsciiDigit(c), std::isdigit(byte) != 0) << byte;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(AsciiCase, TextsFoldLetterByLetter)
{
    EXPECT_EQ(AsciiLowered("DIALOG \"Open\" Key I"), "dialog \"open\" key i");
    EXPECT_EQ(AsciiUppered("&Edit/insert ix"), "&EDIT/INSERT IX");
    // Code page 1252's letters: an A with a grave accent, a small y with a diaeresis.
    EXPECT_EQ(AsciiLowered("\xC0\xFF"), "\xC0\xFF");
    EXPECT_EQ(AsciiUppered("\xE0\xFF"), "\xE0\xFF");
    EXPECT_EQ(AsciiLowered(""), "");
}

struct Comparison {
    const char* a;
    const char* b;
    int order; // the sign of CompareAsciiNoCase(a, b)
};

TEST(AsciiCase, ComparisonsIgnoreOnlyTheCaseOfAsciiLetters)
{
    const Comparison cases[] = {
        {"ok", "OK", 0},        {"Ignore", "iGNORE", 0}, {"", "", 0},          {"a", "B", -1},
        {"b", "A", 1},          {"abc", "ABCD", -1},     {"abcd", "ABC", 1},    {"", "a", -1},
        // '_' lies between the upper and the lower letters: folded, it sorts before them.
        {"_", "A", -1},         {"[", "a", -1},
        // Bytes above 0x7F compare unsigned and unfolded, after every ASCII byte.
        {"\xE0", "\xC0", 1},    {"\xC0", "z", 1},        {"z", "\xC0", -1},
    };
    for (const Comparison& c : cases) {
        const int order = CompareAsciiNoCase(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsAsciiNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
}

static_assert(AsciiUpper('i') == 'I' && AsciiLower('I') == 'i' && AsciiLower('\xDD') == '\xDD');

} // namespace
