/*
 * Tests the labels of a page row: the plain CZulStatic, the title CZulTitleStatic and the error
 * line CExceptionStatic. It checks where a relayout request places each kind, how captions too
 * wide for their column are cut with dots, and how marking a row modified changes the text, font
 * and background. It also checks how the labels answer colour, tooltip and help-string requests.
 * The Labels fixture creates a label on a view row and relayouts it, and Ask sends a copy request
 * into a padded buffer. The free tests check the registered message names, the font given for each
 * flag set, and that the shared font and brush sets outlive Windows().Reset().
 */
#include "RowTest.h"

#include "host/win/Dc.h"
#include "host/win/UserInput.h"
#include "imageeditor/ui/BrushSet.h"
#include "imageeditor/ui/CExceptionStatic.h"
#include "imageeditor/ui/CZulStatic.h"
#include "imageeditor/ui/CZulTitleStatic.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/ZulMessages.h"

#include <memory>

namespace {
// SS_NOTIFY lets the static report clicks, which the Control-click test needs; SS_LEFTNOWORDWRAP
// keeps each caption on one line.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_LEFTNOWORDWRAP;

class Labels : public RowTest {
protected:
    // Creates the window and lays it out for a view of width w (the null driver's "Arial" 14
    // is 7 pixels a character).
    void Show(CZulStatic& label, const char* caption, int w = kViewWidth)
    {
        // WM_SIZE with kRelayoutRequest then sizes the label for a view of width w; a plain label
        // runs from 5 to w / 2 - 5.
        ASSERT_TRUE(label.Create(caption, kLabelStyle, Row(), &view, 200));
        label.SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(static_cast<WORD>(w), 300));
    }
    static LOGFONT FontOf(const CWnd& window) { return FontDescription(window.GetFont()); }
    static std::string Ask(const CWnd& window, UINT message, int size)
    {
        // Eight bytes past the size handed to the window are filled with '#'. A write beyond that
        // size, or a missing terminator, therefore shows up in the returned string.
        std::string buffer(static_cast<std::size_t>(size) + 8, '#');
        window.SendMessage(message, reinterpret_cast<WPARAM>(buffer.data()), size);
        return buffer.substr(0, buffer.find('\0'));
    }
};
} // namespace

TEST_F(Labels, RelayoutPlacesEachKindInItsColumnsAndKeepsTopAndHeight)
{
    CZulStatic label("help");
    CZulTitleStatic title(false);
    CExceptionStatic error("Error: x");
    struct Case {
        CZulStatic* window;
        int left;
        int right;
    };
    // Each kind starts at x 1 to 2. At width 400 a label takes the left half, 5 to 400 / 2 - 5 =
    // 195, a title the whole row, 5 to 395, and an error line the right half from 200. Top and
    // bottom from creation stay as they were.
    for (const Case& c : {Case{&label, 5, 195}, Case{&title, 5, 395}, Case{&error, 200, 395}}) {
        ASSERT_TRUE(c.window->Create("x", kLabelStyle, RECT{1, 40, 2, 57}, &view, 200));
        c.window->SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(400, 300));
        const RECT place = PlaceOf(*c.window);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.right, c.right);
        EXPECT_EQ(place.top, 40);
        EXPECT_EQ(place.bottom, 57);
    }
}

TEST_F(Labels, CreationLaysTheLabelOutForTheParentsOuterSize)
{
    CZulStatic label("");
    ASSERT_TRUE(label.Create("Name", kLabelStyle, RECT{0, 40, 10, 60}, &view, 200));
    // Create lays the label out by itself, with no WM_SIZE, giving a right edge of 400 / 2 - 5 =
    // 195; GetCaption keeps the full text.
    EXPECT_EQ(PlaceOf(label).right, kViewWidth / 2 - 5);
    EXPECT_EQ(label.GetCaption(), "Name");
}

TEST_F(Labels, CaptionThatFitsExactlyIsShownWhole)
{
    CZulStatic label("");
    // The room is 160 / 2 - 5 = 75 for the right edge minus the left 5, and ten characters at 7
    // pixels take exactly 70.
    Show(label, "abcdefghij", 160); // 70 pixels of room for 70 pixels of text
    EXPECT_EQ(label.GetWindowText(), "abcdefghij");
}

TEST_F(Labels, CaptionOnePixelTooWideIsShortenedWithDotsAndKeptWhole)
{
    CZulStatic label("");
    Show(label, "abcdefghij", 158); // 69 pixels: six characters and "..." fit in 63
    EXPECT_EQ(label.GetWindowText(), "abcdef...");
    EXPECT_EQ(label.GetCaption(), "abcdefghij");
    // The tooltip request answers with the full caption, not the shortened text.
    EXPECT_EQ(Ask(label, GetToolTipMessage(), 80), "abcdefghij");
}

TEST_F(Labels, DotsAloneWhenNotEvenOneCharacterFits)
{
    CZulStatic label("");
    Show(label, "abcdefghij", 60); // 20 pixels
    // Width 60 leaves 25 - 5 = 20 pixels, less than one character plus the dots, 7 + 21.
    EXPECT_EQ(label.GetWindowText(), "...");
}

TEST_F(Labels, EmptyCaptionIsShownEmpty)
{
    CZulStatic label("");
    Show(label, "", 20);
    EXPECT_EQ(label.GetWindowText(), "");
}

TEST_F(Labels, TitleBTakesTheBoldFontOnlyWhenShownWhole)
{
    // A bold title shows weight 700 when its caption fits; shortened, it falls back to 400, and a
    // non-bold title stays at 400.
    CZulTitleStatic whole(true);
    Show(whole, "Short");
    EXPECT_EQ(FontOf(whole).lfWeight, 700);

    CZulTitleStatic shortened(true);
    ASSERT_TRUE(shortened.Create("A title far too long for its row", kLabelStyle, Row(70), &view, 201));
    shortened.SetFont(Fonts().Normal());
    // At width 100 the title spans 5 to 95, 90 pixels. Nine characters and the dots take 12 * 7 =
    // 84; ten would take 91.
    shortened.SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(100, 300));
    EXPECT_EQ(shortened.GetWindowText(), "A title f...");
    EXPECT_EQ(FontOf(shortened).lfWeight, 400);

    CZulTitleStatic plain(false);
    ASSERT_TRUE(plain.Create("Plain", kLabelStyle, Row(100), &view, 202));
    plain.SetFont(Fonts().Normal());
    plain.SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(400, 300));
    EXPECT_EQ(FontOf(plain).lfWeight, 400);
}

TEST_F(Labels, MarkingPutsOneStarInFrontItalicAndTheRedBackground)
{
    CZulStatic label("");
    Show(label, "Speed");
    label.MarkRowModified(true);
    // Marking twice still adds a single "* " to both the shown text and the stored caption.
    // Unmarking brings back the button face colour and the upright font.
    label.MarkRowModified(true);
    EXPECT_EQ(label.GetWindowText(), "* Speed");
    EXPECT_EQ(label.GetCaption(), "* Speed");
    EXPECT_EQ(FontOf(label).lfItalic, 1);
    EXPECT_EQ(label.GetBackgroundColour(), 0x5050FFu);

    label.MarkRowModified(false);
    EXPECT_EQ(label.GetBackgroundColour(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(FontOf(label).lfItalic, 0);
}

TEST_F(Labels, MarkingAShortenedLabelMarksWhatItShows)
{
    CZulStatic label("");
    Show(label, "abcdefghij", 158);
    label.MarkRowModified(true);
    // The star goes in front of the cut text "abcdef...", not the full caption.
    EXPECT_EQ(label.GetCaption(), "* abcdef...");
}

TEST_F(Labels, AnswersTheParentsColourRequestWithItsBackground)
{
    CZulStatic label("");
    Show(label, "Speed");
    label.MarkRowModified(true);
    CDC dc;
    // Sent to the view as a parent receives it. The answer is a brush of the label's marked colour
    // 0x5050FF, which is also set as the DC's back colour.
    auto brush = reinterpret_cast<HBRUSH>(
        view.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(label.m_hWnd)));
    EXPECT_EQ(BrushColour(brush), 0x5050FFu);
    EXPECT_EQ(dc.GetBkColor(), 0x5050FFu);
}

TEST_F(Labels, ErrorLineIsWhiteOnRed)
{
    CExceptionStatic error("Error:Missing Symbol  $x : Unable to find symbol.");
    Show(error, "Error:  $x : Unable to find symbol.");
    CDC dc;
    auto brush = reinterpret_cast<HBRUSH>(
        view.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(error.m_hWnd)));
    // In COLORREF order 0x0000FF is red and 0xFFFFFF white.
    EXPECT_EQ(BrushColour(brush), 0x0000FFu);
    EXPECT_EQ(dc.GetBkColor(), 0x0000FFu);
    EXPECT_EQ(dc.GetTextColor(), 0xFFFFFFu);
}

TEST_F(Labels, ANewWindowShowsTheStoredMarkAgain)
{
    CZulStatic label("");
    Show(label, "Speed");
    label.MarkRowModified(true);
    label.DestroyWindow();
    // The mark is held by the object across DestroyWindow, so the new window shows "* Speed" in
    // italic at once.
    ASSERT_TRUE(label.Create("Speed", kLabelStyle, Row(), &view, 200));
    EXPECT_EQ(label.GetWindowText(), "* Speed");
    EXPECT_EQ(FontOf(label).lfItalic, 1);
}

TEST_F(Labels, AMarkedLabelTakesItsItalicFontBackWhenItPaints)
{
    CZulStatic label("");
    Show(label, "Speed");
    label.MarkRowModified(true);
    // A normal font set on a marked label is replaced again when it paints, once UpdateWindow has
    // run and the loop has drained.
    label.SetFont(Fonts().Normal());
    label.UpdateWindow();
    DrainMessages();
    EXPECT_EQ(FontOf(label).lfItalic, 1);
}

TEST_F(Labels, CopyingAnswersNeverPassTheBufferSize)
{
    const std::string caption(100, 'c');
    CZulStatic label("some help");
    ASSERT_TRUE(label.Create(caption.c_str(), kLabelStyle, Row(), &view, 200));
    // A size of 80 holds 79 characters and the terminator; size 5 gives "some" from "some help",
    // and size 1 only the terminator.
    EXPECT_EQ(Ask(label, GetToolTipMessage(), 80), std::string(79, 'c'));
    EXPECT_EQ(Ask(label, GetHelpStringMessage(), 5), "some");
    EXPECT_EQ(Ask(label, GetHelpStringMessage(), 1), "");
}

TEST_F(Labels, MouseOverShowsHelpAndCtrlClickTogglesTheFreeze)
{
    CZulStatic label("label help");
    Show(label, "Speed");
    ASSERT_TRUE(UserMoveMouse(label));
    EXPECT_EQ(view.helpTexts, std::vector<std::string>{"label help"});
    ASSERT_TRUE(UserClick(label));
    // A click without Control leaves the freeze alone.
    EXPECT_EQ(view.freezeToggles, 0);
    ASSERT_TRUE(UserClick(label, MK_CONTROL));
    EXPECT_EQ(view.freezeToggles, 1);
}

TEST(ZulMessages, AreRegisteredUnderTheirNames)
{
    // Each accessor returns the id RegisterWindowMessage gives for its name, so any window
    // registering the same name gets the same id.
    EXPECT_EQ(GetToolTipMessage(), RegisterWindowMessage("WM_GetToolMsg"));
    EXPECT_EQ(GetCheckDataMessage(), RegisterWindowMessage("WM_CheckData"));
    EXPECT_EQ(GetHelpStringMessage(), RegisterWindowMessage("WM_GetHelpStr"));
    EXPECT_NE(GetToolTipMessage(), GetCheckDataMessage());
    // The all-ones WPARAM, written either way, counts as a relayout request; SIZE_RESTORED does
    // not.
    EXPECT_TRUE(IsRelayoutRequest(0xFFFFFFFF));
    EXPECT_TRUE(IsRelayoutRequest(static_cast<WPARAM>(-1)));
    EXPECT_FALSE(IsRelayoutRequest(SIZE_RESTORED));
}

// One row of the font table: the flags passed to Fonts().Get and the face, height and weight
// expected back.
struct FontCase {
    const char* name;
    bool title, bold, underline, italic;
    const char* face;
    LONG height, weight;
};

// The case's name stands for it in test listings.
void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class FontSetTable : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontSetTable, GivesTheFontOfItsFlags)
{
    const FontCase& c = GetParam();
    LOGFONT font;
    ASSERT_NE(Fonts().Get(c.title, c.bold, c.underline, c.italic)->GetLogFont(&font), 0);
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfHeight, c.height);
    EXPECT_EQ(font.lfWeight, c.weight);
    // Italic and underline apply only to non-title fonts; a title ignores both flags.
    EXPECT_EQ(font.lfItalic, (!c.title && c.italic) ? 1 : 0);
    EXPECT_EQ(font.lfUnderline, (!c.title && c.underline) ? 1 : 0);
    EXPECT_EQ(font.lfWidth, 0);
}

// Non-title fonts are Arial 14, with weight 700 exactly when bold; both title rows get Times New
// Roman 20 at 700 whatever their other flags. Each case's name becomes the test's suffix, so names
// must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontSetTable,
    ::testing::Values(FontCase{"Normal", false, false, false, false, "Arial", 14, 400},
                      FontCase{"Bold", false, true, false, false, "Arial", 14, 700},
                      FontCase{"BoldUnderline", false, true, true, false, "Arial", 14, 700},
                      FontCase{"BoldItalic", false, true, false, true, "Arial", 14, 700},
                      FontCase{"BoldItalicUnderline", false, true, true, true, "Arial", 14, 700},
                      FontCase{"Underline", false, false, true, false, "Arial", 14, 400},
                      FontCase{"ItalicUnderline", false, false, true, true, "Arial", 14, 400},
                      FontCase{"Italic", false, false, false, true, "Arial", 14, 400},
                      FontCase{"Title", true, false, false, false, "Times New Roman", 20, 700},
                      FontCase{"TitleWithEveryFlag", true, true, true, true, "Times New Roman", 20, 700}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST(SharedSets, AreMadeAgainAfterTheWindowModelForgetsItsObjects)
{
    // Reset drops every window object. Fonts() and Brushes() still report alive afterwards, with
    // the button face colour for false and 0xD8FBFC for true.
    Windows().Reset();
    EXPECT_TRUE(Fonts().Alive());
    EXPECT_EQ(BrushColour(*Brushes().Get(false)), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(BrushColour(*Brushes().Get(true)), 0xD8FBFCu);
    Windows().Reset();
    EXPECT_TRUE(Fonts().Alive());
    EXPECT_TRUE(Brushes().Alive());
}
