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
    for (const Case& c : cases) {
        const char byte = static_cast<char>(c.byte);
        WCHAR wide = 0;
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1), 1);
        EXPECT_EQ(wide, c.wide) << int(c.byte);
        char back = 0;
        EXPECT_EQ(WideCharToMultiByte(1252, 0, &c.wide, 1, &back, 1, nullptr, nullptr), 1);
        EXPECT_EQ(static_cast<unsigned char>(back), c.byte);
    }
}

TEST(CodePage, SizesNulAndShortBuffers)
{
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4); // with the NUL
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
    WCHAR small[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, small, 3), 0);
    EXPECT_EQ(small[0], u'x');
    WCHAR wide[4];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "", 0, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", -1, wide, 4), 0); // unknown code page

    BOOL usedDefault = FALSE;
    char narrow[3];
    const char16_t text[] = u"\u4E2D!";
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 3, "#", &usedDefault), 3);
    EXPECT_STREQ(narrow, "#!");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideToAnsi(u"\u20AC\u4E2D"), "\x80?");
    EXPECT_EQ(AnsiToWide("\x93quoted\x94"), u"\u201Cquoted\u201D");
}

TEST(ComMemory, BstrKeepsItsLength)
{
    BSTR text = SysAllocString(u"Probe");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    EXPECT_EQ(std::u16string(text), u"Probe");
    SysFreeString(text);
    BSTR zeroed = SysAllocStringLen(nullptr, 3);
    EXPECT_EQ(SysStringLen(zeroed), 3u);
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[3], 0);
    SysFreeString(zeroed);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

} // namespace
