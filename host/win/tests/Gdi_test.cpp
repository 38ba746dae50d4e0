/*
 * Checks the graphics objects and the text measuring that the null display driver provides. Fonts
 * must report back the description they were made from, and they must stop working once deleted.
 * Brushes and system colours must use the RGB byte order. Text width must be half the font's
 * height for each character.
 */
#include "WindowTest.h"

#include "host/win/Brush.h"
#include "host/win/Dc.h"
#include "host/win/Font.h"
#include "host/win/NullDisplayDriver.h"

using Gdi = WindowTest;

TEST_F(Gdi, FontsKeepTheirDescription)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(14, 0, 0, 0, FW_BOLD, TRUE, FALSE, 0, 0, 0, 0, 0, 0, "Arial"));
    LOGFONT description;
    // On success the call returns the size of the LOGFONT it filled in.
    ASSERT_EQ(font.GetLogFont(&description), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_STREQ(description.lfFaceName, "Arial");
    EXPECT_EQ(description.lfHeight, 14);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_EQ(description.lfItalic, 1);
    EXPECT_EQ(description.lfUnderline, 0);
    // The handle is kept so it can be tried again after the font deletes it: GetObject then gives
    // 0 and a second delete fails.
    HGDIOBJ handle = font.GetSafeHandle();
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_EQ(GetObject(handle, sizeof description, &description), 0);
    EXPECT_FALSE(DeleteObject(handle));
}

TEST_F(Gdi, BrushesAndSystemColours)
{
    CBrush red(RGB(255, 0, 0));
    // RGB puts red in the low byte, so pure red reads as 0x0000FF.
    EXPECT_EQ(red.GetColour(), 0x0000FFu);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_BTNFACE)), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    // Blue is the third byte, so 0xD8FBFC gives 0xD8.
    EXPECT_EQ(GetBValue(0xD8FBFC), 0xD8);
}

TEST_F(Gdi, NullDriverMeasuresHalfTheFontHeightPerCharacter)
{
    CFont arial, title;
    arial.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    title.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "w", WS_OVERLAPPEDWINDOW, Rect(0, 0, 10, 10), nullptr, 0));
    window.SetFont(&arial);
    CClientDC dc(&window);
    EXPECT_EQ(dc.GetCurrentFont(), static_cast<HFONT>(arial));
    // Height 14 gives 7 per character, so the five letters of "Hello" give 35. The -20 height of
    // the title font counts as 20, giving 10 per character: 50 wide and 20 high.
    EXPECT_EQ(dc.GetTextExtent("Hello").cx, 35);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);
    HFONT previous = dc.SelectObject(&title);
    EXPECT_EQ(previous, static_cast<HFONT>(arial));
    SIZE size = dc.GetTextExtent("Hello");
    EXPECT_EQ(size.cx, 50);
    EXPECT_EQ(size.cy, 20);
    dc.SelectObject(static_cast<HFONT>(nullptr)); // the system font: height 16
    // The system font's height of 16 gives 8 per character, so "ab" is 16 wide.
    EXPECT_EQ(dc.GetTextExtent("ab").cx, 16);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
}
