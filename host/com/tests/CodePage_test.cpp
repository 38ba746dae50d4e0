/*
 * Tests the narrow/wide conversions in both directions, substitution of a default character,
 * sizing with a terminator and short buffers, and BSTRs that keep their length.
 */
#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Maps1252BothWays)
{
    struct Case {
        unsigned char byte;
        char16_t wide;
    } cases[] = {
        {'A', u'A'}, {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x81, u'\u0081'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    // Each byte is converted to wide with AnsiToWide and back with WideCharToMultiByte on code
    // page 1252, so both directions are checked for each case.
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiToWide(std::string(1, static_cast<char>(c.byte))), std::u16string(1, c.wide))
            << int(c.byte);
        char back = 0;
        EXPECT_EQ(WideCharToMultiByte(1252, 0, &c.wide, 1, &back, 1, nullptr, nullptr), 1);
        EXPECT_EQ(static_cast<unsigned char>(back), c.byte);
    }
}

TEST(CodePage, SizesNulAndShortBuffers)
{
    BOOL usedDefault = FALSE;
    char narrow[3];
    const char16_t text[] = u"\u4E2D!";
    // Length -1 includes the terminator, so the 3-byte buffer receives "#!" plus nul and the count
    // is 3. The first character has no byte, so it becomes "#" and usedDefault is set.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 3, "#", &usedDefault), 3);
    EXPECT_STREQ(narrow, "#!");
    EXPECT_TRUE(usedDefault);
    // With no default character given, an unmappable character becomes "?".
    EXPECT_EQ(WideToAnsi(u"\u20AC\u4E2D"), "\x80?");
    EXPECT_EQ(AnsiToWide("\x93quoted\x94"), u"\u201Cquoted\u201D");
}

TEST(ComMemory, BstrKeepsItsLength)
{
    BSTR text = SysAllocStringLen(u"Probe", 5);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    EXPECT_EQ(std::u16string(text), u"Probe");
    SysFreeString(text);
    // A null source gives a buffer of 3 zeroed characters plus the terminator at index 3.
    BSTR zeroed = SysAllocStringLen(nullptr, 3);
    EXPECT_EQ(SysStringLen(zeroed), 3u);
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[3], 0);
    SysFreeString(zeroed);
    // A null BSTR has length 0 and may be freed.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

} // namespace
