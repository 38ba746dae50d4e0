/*
 * Checks the conversion between code page 1252 bytes and UTF-8 in both directions. Each byte
 * becomes one UTF-8 character, all 256 bytes survive the round trip, and Utf8ToCp1252 answers
 * nullopt, never a partial string, for text it cannot map or that is not well-formed UTF-8.
 */
#include "base/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, BytesBecomeTheirCharactersInUtf8)
{
    EXPECT_EQ(Cp1252ToUtf8("Quarn\xAE"), "Quarn\xC2\xAE");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x99\x9F\xFF"), "\xE2\x82\xAC\xE2\x84\xA2\xC5\xB8\xC3\xBF");
    // 0x81 must convert like any other byte, to a two-byte sequence, and is not dropped or
    // refused; the round trip below relies on that.
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(Cp1252ToUtf8("plain"), "plain");
}

TEST(Cp1252, EveryByteGoesToUtf8AndBack)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // The round trip holds only if every byte, 0x00 included, maps to its own UTF-8 and back
    // again.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, Utf8ThatTheCodePageCannotHoldIsRefused)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::optional<std::string> bytes;
    } cases[] = {
        {"letters of the code page", "my dir \xC3\xA4/vga \xC3\xA9.dat", std::string("my dir \xE4/vga \xE9.dat")},
        {"the euro sign", "\xE2\x82\xAC", std::string("\x80")},
        {"empty", "", std::string()},
        {"a character outside the code page", "\xC5\x91", std::nullopt},
        {"a character beyond the basic plane", "\xF0\x9F\x98\x80", std::nullopt},
        {"a lone continuation byte", "a\x80", std::nullopt},
        {"a code page 1252 byte that is not UTF-8", "\xE9.dat", std::nullopt},
        {"a cut sequence", "\xC3", std::nullopt},
        {"an overlong slash", "\xC0\xAF", std::nullopt},
        {"a surrogate", "\xED\xA0\x80", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.what;
}

} // namespace
