/*
 * Drives the row controls (edits, number edits, drop-down lists and link buttons) with simulated
 * user input against the RowTest view, which records help texts, freeze toggles, visited pages and
 * modified-page counts; beeps are recorded as well. The tests check when a change marks the row's
 * label and the page, where a relayout puts a control, and what each control answers to the view's
 * text questions. Most fixtures give the control a label first; the marks land on that label.
 */
#include "RowTest.h"

#include "host/win/Edit.h"
#include "host/win/UserInput.h"
#include "imageeditor/ui/CZulButton.h"
#include "imageeditor/ui/CZulComboBox.h"
#include "imageeditor/ui/CZulEdit.h"
#include "imageeditor/ui/CZulNumEdit.h"
#include "imageeditor/ui/CZulStatic.h"
#include "imageeditor/ui/ZulMessages.h"

namespace {
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_LEFTNOWORDWRAP;
// The help text that a number edit shows when its entry is refused.
constexpr const char* kHint =
    "Please enter a number in hexadecimal (0x123) or (1234h), binary (0b101) or decimal format";

// A labelled row: the label, its control, and another edit to which the focus can move.
class LabelledRow : public RowTest {
protected:
    void SetUp() override
    {
        RowTest::SetUp();
        ASSERT_TRUE(label.Create("Speed", kLabelStyle, Row(), &view, 200));
        // This edit lies well below the row; it exists only to take the focus, so that the control
        // sees the focus leave.
        ASSERT_TRUE(elsewhere.Create(kEditStyle, RECT{5, 200, 100, 220}, &view, 299));
    }
    template <class Control> void Attach(Control& control)
    {
        control.SetLabel(&label);
        // The label is attached before the window is created, and the control marks that label.
        ASSERT_TRUE(control.Create(kEditStyle, RECT{200, 40, 395, 60}, &view, 201));
    }
    // The user types the text over the whole entry and clicks elsewhere.
    void Enter(CWnd& edit, const char* text)
    {
        ASSERT_TRUE(UserTypeText(edit, text, true));
        // Losing the focus is what starts the checks. The number check is posted (WM_CheckData),
        // so DrainMessages must run it before the test looks at the result.
        elsewhere.SetFocus();
        DrainMessages();
    }
    // A marked row has the label's flag set and its caption prefixed with "* ".
    bool Marked() const { return label.IsRowModified() && label.GetWindowText() == "* Speed"; }

    CZulStatic label{"help"};
    CEdit elsewhere;
};
} // namespace

TEST_F(LabelledRow, EditRelayoutTakesTheRightHalfFromCreation)
{
    CZulEdit edit("help");
    // The control is created at columns 1..2, yet it ends up at kViewWidth/2+5 .. kViewWidth-5
    // with its top and bottom kept. Creation therefore already performs the relayout.
    ASSERT_TRUE(edit.Create(kEditStyle, RECT{1, 40, 2, 60}, &view, 201));
    const RECT place = PlaceOf(edit);
    EXPECT_EQ(place.left, kViewWidth / 2 + 5);
    EXPECT_EQ(place.right, kViewWidth - 5);
    EXPECT_EQ(place.top, 40);
    EXPECT_EQ(place.bottom, 60);
}

TEST_F(LabelledRow, FirstShownTextMarksNothingButAReplacingOneDoes)
{
    CZulEdit edit("help");
    Attach(edit);
    // The first SetText only records the initial text, and repeating it marks nothing. A different
    // text marks the row, counts one modified page and becomes the new initial text.
    edit.SetText("abc");
    EXPECT_FALSE(label.IsRowModified());
    EXPECT_FALSE(edit.GetModify());
    edit.SetText("abc");
    EXPECT_FALSE(label.IsRowModified());
    edit.SetText("xyz");
    EXPECT_TRUE(Marked());
    EXPECT_EQ(view.pagesModified, 1);
    EXPECT_EQ(edit.GetInitialText(), "xyz");
}

TEST_F(LabelledRow, LeavingATextEditWithAnotherTextMarksTheRow)
{
    CZulEdit edit("help");
    Attach(edit);
    edit.SetText("abc");
    Enter(edit, "abc");
    EXPECT_FALSE(label.IsRowModified());
    EXPECT_EQ(view.pagesModified, 0);
    // Leaving with another text marks the row. Unlike SetText, it leaves the initial text at
    // "abc".
    Enter(edit, "abcd");
    EXPECT_TRUE(Marked());
    EXPECT_EQ(view.pagesModified, 1);
    EXPECT_EQ(edit.GetInitialText(), "abc");
}

TEST_F(LabelledRow, TextComparedIsAtMost255Characters)
{
    CZulEdit edit("help");
    Attach(edit);
    const std::string shown(255, 'a');
    edit.SetText(shown);
    // Only 255 characters are compared, so the added 'b' goes unseen and the row stays unmarked.
    Enter(edit, (shown + "b").c_str());
    EXPECT_FALSE(label.IsRowModified());
}

TEST_F(LabelledRow, NumberEditRefusesAnEntryThatIsNoNumber)
{
    CZulNumEdit edit("help");
    Attach(edit);
    edit.SetText("0x0A");
    // "12x" is no number. It gives one beep of 1000 and 100, shows the hint, keeps the focus and
    // the typed text in the edit, and marks nothing.
    Enter(edit, "12x");
    ASSERT_EQ(beeps.Beeps().size(), 1u);
    EXPECT_EQ(beeps.Beeps()[0], std::make_pair(DWORD{1000}, DWORD{100}));
    ASSERT_FALSE(view.helpTexts.empty());
    EXPECT_EQ(view.helpTexts.back(), kHint);
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(edit.GetWindowText(), "12x");
    EXPECT_FALSE(label.IsRowModified());
}

TEST_F(LabelledRow, NumberEditLeftWithItsShownLiteralMarksNothing)
{
    CZulNumEdit edit("help");
    Attach(edit);
    edit.SetText("0x0A");
    Enter(edit, "0x0A");
    EXPECT_FALSE(label.IsRowModified());
    EXPECT_TRUE(beeps.Beeps().empty());
    EXPECT_EQ(view.pagesModified, 0);
}

TEST_F(LabelledRow, NumberEditMarksAnotherLiteralAndKeepsTheShownText)
{
    CZulNumEdit edit("help");
    Attach(edit);
    edit.SetText("0x0A");
    // "11" is a number other than the shown literal. The row is marked and the focus moves on, but
    // the initial text stays "0x0A".
    Enter(edit, "11");
    EXPECT_TRUE(Marked());
    EXPECT_EQ(view.pagesModified, 1);
    EXPECT_EQ(edit.GetInitialText(), "0x0A");
    EXPECT_EQ(CWnd::GetFocus(), &elsewhere);
}

TEST_F(LabelledRow, NumberEditLetsAShownValueThatIsNoTypableLiteralPass)
{
    // These shown values are no typable literal, yet left as they are they pass: no beep, and the
    // focus moves on.
    for (const char* shown : {"-5", "1b"}) {
        CZulNumEdit edit("help");
        Attach(edit);
        edit.SetText(shown);
        Enter(edit, shown);
        EXPECT_TRUE(beeps.Beeps().empty()) << shown;
        EXPECT_EQ(CWnd::GetFocus(), &elsewhere) << shown;
        EXPECT_FALSE(label.IsRowModified()) << shown;
    }
}

TEST_F(LabelledRow, NumberCheckOfAGoneWindowDoesNothing)
{
    CZulNumEdit edit("help");
    Attach(edit);
    edit.SetText("0x0A");
    ASSERT_TRUE(UserTypeText(edit, "zz", true));
    elsewhere.SetFocus();
    // The edit is destroyed after losing the focus but before the posted check runs. The check
    // then finds no window and does nothing, so there is no beep.
    edit.DestroyWindow();
    DrainMessages();
    EXPECT_TRUE(beeps.Beeps().empty());
}

TEST_F(LabelledRow, EditsAnswerHelpAndShowItOnMouseOver)
{
    CZulNumEdit edit("number help");
    Attach(edit);
    char buffer[80];
    // The help-string question is answered by copying into the caller's 80-byte buffer.
    edit.SendMessage(GetHelpStringMessage(), reinterpret_cast<WPARAM>(buffer), sizeof buffer);
    EXPECT_STREQ(buffer, "number help");
    ASSERT_TRUE(UserMoveMouse(edit));
    EXPECT_EQ(view.helpTexts.back(), "number help");
    // A Ctrl+click toggles the freeze once and still focuses the edit.
    ASSERT_TRUE(UserClick(edit, MK_CONTROL));
    EXPECT_EQ(view.freezeToggles, 1);
    EXPECT_EQ(CWnd::GetFocus(), &edit); // the click still does what a click does
}

namespace {
class ComboRow : public LabelledRow {
protected:
    void SetUp() override
    {
        LabelledRow::SetUp();
        combo.SetLabel(&label);
        ASSERT_TRUE(combo.Create(kComboStyle, RECT{200, 40, 395, 160}, &view, 201));
        for (const char* item : {"Off", "On", "Auto"})
            combo.AddString(item);
        // What a value list does when it fills the box.
        combo.SetCurSel(0);
        // This CBN_SELCHANGE for selection 0 records the first selection before any user pick, so
        // each test starts with a recorded selection and no mark.
        combo.SendMessage(WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
    }
    std::string help{"combo help"};
    CZulComboBox combo{help};
};
} // namespace

TEST_F(ComboRow, FillRecordsTheFirstSelectionWithoutMarking)
{
    EXPECT_EQ(combo.GetLastSelection(), 0);
    EXPECT_FALSE(label.IsRowModified());
    EXPECT_EQ(view.pagesModified, 0);
}

TEST_F(ComboRow, PickingAnotherEntryMarksAndPickingBackKeepsTheMark)
{
    ASSERT_TRUE(UserPickItem(combo, 2));
    EXPECT_TRUE(Marked());
    EXPECT_EQ(view.pagesModified, 1);
    EXPECT_EQ(combo.GetLastSelection(), 2);
    // Picking back to entry 0 does not undo the mark, while the last selection follows every pick.
    ASSERT_TRUE(UserPickItem(combo, 0));
    EXPECT_TRUE(Marked());
    EXPECT_EQ(combo.GetLastSelection(), 0);
}

TEST_F(ComboRow, PickingTheSameEntryMarksNothing)
{
    // Re-picking the recorded entry 0 marks nothing.
    ASSERT_TRUE(UserPickItem(combo, 0));
    EXPECT_FALSE(label.IsRowModified());
    EXPECT_EQ(view.pagesModified, 0);
}

TEST_F(ComboRow, DropsDown200PixelsHighAndCtrlClickStillDropsIt)
{
    // The combo starts 20 pixels high. After a Ctrl+click it is dropped down and measures 200
    // pixels, with its left and right unchanged.
    combo.MoveWindow(200, 40, 195, 20);
    ASSERT_TRUE(UserClick(combo, MK_CONTROL));
    EXPECT_EQ(view.freezeToggles, 1);
    EXPECT_TRUE(combo.GetDroppedState());
    const RECT place = PlaceOf(combo);
    EXPECT_EQ(place.bottom - place.top, 200);
    EXPECT_EQ(place.left, 200);
    EXPECT_EQ(place.right, 395);
}

TEST_F(ComboRow, RelayoutKeepsTopAndHeight)
{
    combo.MoveWindow(1, 40, 10, 20);
    // For a 300-pixel view: left = 300/2 + 5 = 155 and right = 300 - 5 = 295, with top 40 and
    // height 20 kept.
    combo.SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(300, 300));
    const RECT place = PlaceOf(combo);
    EXPECT_EQ(place.left, 155);
    EXPECT_EQ(place.right, 295);
    EXPECT_EQ(place.top, 40);
    EXPECT_EQ(place.bottom, 60);
}

namespace {
class LinkRow : public RowTest {
protected:
    void Create(const char* caption)
    {
        ASSERT_TRUE(button.Create(caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_LEFT,
                                  RECT{200, 40, 395, 60}, &view, 200));
    }
    std::string help{"link help"};
    std::string target{"\\Display\\Panel"};
    // `help` and `target` are declared before `button`, so they are constructed before the button
    // that is built from them.
    CZulButton button{help, target};
};
} // namespace

TEST_F(LinkRow, ClickGoesToTheTargetAndGivesTheFocusToTheView)
{
    Create("Panel settings");
    ASSERT_TRUE(UserClick(button));
    // The click asks the view for the target page and then gives the focus to the view.
    EXPECT_EQ(view.pages, std::vector<std::string>{"\\Display\\Panel"});
    EXPECT_EQ(CWnd::GetFocus(), &view);
}

TEST_F(LinkRow, ClickSurvivesThePageChangeDestroyingTheButton)
{
    Create("Panel settings");
    // The page change destroys the button during its own click; the click still finishes and hands
    // the focus to the view.
    view.onGoToPage = [&](const std::string&) { button.DestroyWindow(); };
    ASSERT_TRUE(UserClick(button));
    EXPECT_EQ(button.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &view);
}

TEST_F(LinkRow, ShortensItsCaptionAndAnswersTheFullOne)
{
    Create("A link caption much too long for the room");
    // A relayout to a 200-pixel view shortens the shown caption, while the tooltip answer still
    // carries the full caption.
    button.SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(200, 300));
    EXPECT_EQ(button.GetWindowText(), "A link ca...");
    char buffer[80];
    button.SendMessage(GetToolTipMessage(), reinterpret_cast<WPARAM>(buffer), sizeof buffer);
    EXPECT_STREQ(buffer, "A link caption much too long for the room");
    button.SendMessage(GetHelpStringMessage(), reinterpret_cast<WPARAM>(buffer), sizeof buffer);
    EXPECT_STREQ(buffer, "link help");
}

TEST_F(LinkRow, CtrlClickTogglesTheFreezeAndStillFollowsTheLink)
{
    Create("Panel");
    ASSERT_TRUE(UserClick(button, MK_CONTROL));
    EXPECT_EQ(view.freezeToggles, 1);
    // A Ctrl+click both toggles the freeze and visits exactly one page.
    EXPECT_EQ(view.pages.size(), 1u);
}
