/*
 * Drives a number grid (CZulGridEdit) and a string grid (CZulGridStringEdit) through simulated
 * keys, clicks and window messages on the page view from RowTest. The tests cover when the cell
 * editor opens and closes, what commits, what is refused, where the cursor may go, layout, help
 * texts and the string capacity warning. GridTest adds a second window for the focus to go to,
 * plus key helpers that drain the message loop after every key so a test sees the grid's reaction.
 * NumberGrid and StringGrid each build their grid in SetUp and place the cursor before the test
 * runs. Results are read back through the grid, its editor, the view's counters and the beep
 * recorder.
 */
#include "RowTest.h"

#include "host/win/Edit.h"
#include "host/win/UserInput.h"
#include "imageeditor/ui/CTableEdit.h"
#include "imageeditor/ui/CZulGridEdit.h"
#include "imageeditor/ui/CZulGridStringEdit.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/ZulMessages.h"

#include <cctype>

namespace {
// Child, visible and in the tab order, so both fixtures create their grid as a tab stop beside the
// elsewhere edit.
constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// The text a number cell sends to the view's help when an entry does not parse. Tests compare it
// with the last help text the view received.
constexpr const char* kHint =
    "Please enter a number in hexadecimal (0x123) or (1234h), binary (0b101) or decimal format";

// A grid on the page view, with another window to which the focus can go.
class GridTest : public RowTest {
protected:
    void SetUp() override
    {
        RowTest::SetUp();
        // Placed at y 10 to 30, above where both grids start at y 40, with id 299 so it stays
        // apart from the grids' 201.
        ASSERT_TRUE(elsewhere.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{5, 10, 100, 30}, &view, 299));
    }
    // The user's key on the window with the focus; the message loop then runs what the key
    // posted.
    static void Press(UINT key)
    {
        ASSERT_TRUE(UserPressKey(key));
        DrainMessages();
    }
    // Lower-case letters and digits, as keys (a letter's key is its upper-case code).
    static void Type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            // The char is converted to unsigned before std::toupper, as that function requires.
            // '1' stays '1' and 'x' becomes 'X', the letter's key code, so Type("12x") presses
            // three keys.
            ASSERT_TRUE(UserPressKey(static_cast<UINT>(std::toupper(static_cast<unsigned char>(*c)))));
            DrainMessages();
        }
    }
    // A plain edit outside the grid; giving it the focus is how the tests make the grid lose
    // focus.
    CEdit elsewhere;
};

// A column table of 3 columns: a header row and three rows of numbers; row 1, column 0 current.
class NumberGrid : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(grid.Create(nullptr, kGridStyle, RECT{5, 40, 395, 295}, &view, 201));
        grid.SetFixedCols(0);
        grid.SetRows(4);
        grid.SetCols(3);
        for (long r = 1; r < 4; ++r)
            for (long c = 0; c < 3; ++c)
                grid.SetTextMatrix(r, c, "0x0" + std::to_string(r * 3 + c - 3));
        grid.SetCol(0);
        grid.SetRow(1);
        // The focus goes to the grid so that the first key a test presses reaches it.
        grid.SetFocus();
    }
    // The single cell editor owned by the grid. It survives closing, and after a commit it holds
    // CCellEditGrid::kHiddenText.
    CTableEdit& Editor() { return grid.GetCellEditor(); }
    // The string is the grid's help text, which is shown on mouse over.
    CZulGridEdit grid{"table help"};
};
} // namespace

// A key on a closed grid opens the editor at the current cell holding only that key's text, not
// the old "0x01". The expected place follows from 64-pixel columns and 16-pixel rows: column 1,
// row 1 starts at (64, 16). While the editor is open, resizing and both scroll bars are off.
TEST_F(NumberGrid, TypingADigitOpensTheEditorOverTheCellWithThatDigitAlone)
{
    grid.SetCol(1);
    Press('5');
    EXPECT_TRUE(grid.IsEditorOpen());
    EXPECT_EQ(Editor().GetWindowText(), "5");
    EXPECT_EQ(CWnd::GetFocus(), &Editor());
    RECT place;
    Editor().GetWindowRect(&place);
    grid.ScreenToClient(&place);
    EXPECT_EQ(place.left, 64); // 960 twips at 96 pixels an inch
    EXPECT_EQ(place.top, 16);
    EXPECT_EQ(place.right - place.left, 64);
    EXPECT_EQ(place.bottom - place.top, 16);
    EXPECT_EQ(grid.GetControl()->AllowUserResizing(), 0);
    EXPECT_EQ(grid.GetControl()->ScrollBars(), 0);
    EXPECT_EQ(grid.GetEditedRow(), 1);
    EXPECT_EQ(grid.GetEditedCol(), 1);
}

TEST_F(NumberGrid, DoubleClickOpensTheEditorWithTheWholeTextSelected)
{
    // A double click opens the current cell, row 1 column 0, with its old text selected from 0 to
    // 4, all four characters.
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    ASSERT_TRUE(grid.IsEditorOpen());
    EXPECT_EQ(Editor().GetWindowText(), "0x00");
    int start = -1;
    int end = -1;
    Editor().GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
}

// "1" opens the editor, "7" appends to it, and Enter commits the decimal literal "17". The commit
// closes the editor, gives the focus back to the grid, marks the page once and restores resizing 1
// and scroll bars 3.
TEST_F(NumberGrid, EnterTakesANumberIntoTheCellAndMarksThePage)
{
    Type("17");
    Press(VK_RETURN);
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "17");
    EXPECT_EQ(Editor().GetWindowText(), CCellEditGrid::kHiddenText);
    EXPECT_EQ(view.pagesModified, 1);
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    EXPECT_EQ(grid.GetControl()->AllowUserResizing(), 1);
    EXPECT_EQ(grid.GetControl()->ScrollBars(), 3);
}

TEST_F(NumberGrid, TheSameTextClosesTheEditorWithoutMarking)
{
    // Enter on unchanged text counts as no edit, so pagesModified stays 0.
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    Press(VK_RETURN);
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "0x00");
    EXPECT_EQ(view.pagesModified, 0);
}

// An unchanged "-5" passes Enter with no beep, even though it would not parse as typed. Replacing
// it with "-6" makes Enter refuse the entry and keep the editor open.
TEST_F(NumberGrid, AShownValueThatIsNoTypableLiteralCanBeLeftAsItIs)
{
    grid.SetTextMatrix(1, 0, "-5");
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    Press(VK_RETURN);
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_TRUE(beeps.Beeps().empty());
    EXPECT_EQ(view.pagesModified, 0);
    Type("6");
    ASSERT_TRUE(UserTypeText(Editor(), "-6", true));
    Press(VK_RETURN);
    EXPECT_TRUE(grid.IsEditorOpen()); // a typed negative number is still no literal
}

TEST_F(NumberGrid, AnEntryThatIsNoNumberIsRefusedAndEscapeKeepsTheOldText)
{
    Type("12x");
    Press(VK_RETURN);
    EXPECT_TRUE(grid.IsEditorOpen());
    EXPECT_EQ(Editor().GetWindowText(), "12x");
    ASSERT_EQ(beeps.Beeps().size(), 1u);
    EXPECT_EQ(beeps.Beeps()[0], std::make_pair(DWORD{1000}, DWORD{100}));
    EXPECT_EQ(view.helpTexts.back(), kHint);
    EXPECT_EQ(grid.GetControl()->ScrollBars(), 0);
    Press(VK_ESCAPE);
    DrainMessages();
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "0x00");
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    EXPECT_EQ(view.pagesModified, 0);
    // Closed by Escape as by a commit: columns may be resized, both bars are back.
    EXPECT_EQ(grid.GetControl()->AllowUserResizing(), 1);
    EXPECT_EQ(grid.GetControl()->ScrollBars(), 3);
}

TEST_F(NumberGrid, ClickingAnotherCellWithABadEntryBringsTheEditorBack)
{
    Type("12x");
    // (133, 53) lies in column 2, row 3 of the 64 by 16 pixel cells, away from the edited row 1,
    // column 0.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(64 * 2 + 5, 16 * 3 + 5));
    DrainMessages();
    EXPECT_FALSE(beeps.Beeps().empty());
    EXPECT_EQ(view.helpTexts.back(), kHint);
    EXPECT_TRUE(grid.IsEditorOpen());
    EXPECT_EQ(CWnd::GetFocus(), &Editor());
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "0x00");
    // Mended, the entry goes to the cell it was opened on.
    ASSERT_TRUE(UserTypeText(Editor(), "0x7F", true));
    Press(VK_RETURN);
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "0x7F");
}

// Moving the cursor by code commits a valid entry as Enter would, and marks the page once.
TEST_F(NumberGrid, LeavingTheCellTakesAGoodEntry)
{
    Type("9");
    grid.SetRow(2);
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "9");
    EXPECT_EQ(view.pagesModified, 1);
}

TEST_F(NumberGrid, ArrowsStopAtRowOneAndColumnZeroAndAtTheLastCell)
{
    struct Step {
        UINT key;
        long row;
        long col;
    };
    // Starting at row 1, column 0, up and left stay put because row 0 is the header and column 0
    // the first column. Down stops at row 3 and right at column 2, the last cell; the final up
    // goes to row 2.
    const Step steps[] = {{VK_UP, 1, 0},   {VK_LEFT, 1, 0}, {VK_DOWN, 2, 0},  {VK_DOWN, 3, 0}, {VK_DOWN, 3, 0},
                          {VK_RIGHT, 3, 1}, {VK_RIGHT, 3, 2}, {VK_RIGHT, 3, 2}, {VK_UP, 2, 2}};
    for (const Step& step : steps) {
        Press(step.key);
        // The key code is streamed into any failure message to tell the steps apart.
        EXPECT_EQ(grid.GetRow(), step.row) << step.key;
        EXPECT_EQ(grid.GetCol(), step.col) << step.key;
    }
    EXPECT_FALSE(grid.IsEditorOpen());
}

TEST_F(NumberGrid, DeleteEmptiesTheCellAtOnceWithoutMarking)
{
    // Delete empties the cell directly, without opening the editor, and this does not count as a
    // page change.
    Press(VK_DELETE);
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "");
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(view.pagesModified, 0);
}

TEST_F(NumberGrid, MovingDownPastTheViewScrollsOneLine)
{
    // The grid is 295 - 40 = 255 pixels high, and row 17 would start at 17 * 16 = 272, so reaching
    // it needs a scroll.
    grid.SetRows(30);
    ASSERT_EQ(grid.GetControl()->TopRow(), 1);
    for (int i = 0; i < 16; ++i)
        Press(VK_DOWN);
    EXPECT_EQ(grid.GetRow(), 17);
    EXPECT_GT(grid.GetControl()->TopRow(), 1);
    EXPECT_TRUE(grid.GetRowIsVisible(17));
}

TEST_F(NumberGrid, WantsAllKeysAndLaysItselfOutToTheViewsBottom)
{
    // DLGC_WANTALLKEYS keeps arrows, Enter, Escape and Tab from being taken by dialog navigation.
    EXPECT_EQ(grid.SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);
    // kRelayoutRequest asks the grid to fit a 300 by 200 view. It keeps left 5 and top 40 and
    // moves right and bottom to 5 pixels inside the view: 295 and 195.
    grid.SendMessage(WM_SIZE, kRelayoutRequest, MAKELPARAM(300, 200));
    const RECT place = PlaceOf(grid);
    EXPECT_EQ(place.left, 5);
    EXPECT_EQ(place.top, 40);
    EXPECT_EQ(place.right, 295);
    EXPECT_EQ(place.bottom, 195);
}

TEST_F(NumberGrid, HelpOnMouseOverFreezeOnCtrlClickAndFontForBoth)
{
    ASSERT_TRUE(UserMoveMouse(grid));
    EXPECT_EQ(view.helpTexts.back(), "table help");
    // A Control click toggles the view's help freeze. SetFont then reaches both the grid and its
    // cell editor.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, 20));
    EXPECT_EQ(view.freezeToggles, 1);
    grid.SetFont(Fonts().Normal());
    EXPECT_EQ(Editor().GetFont(), static_cast<HFONT>(*Fonts().Normal()));
    EXPECT_EQ(grid.GetFont(), static_cast<HFONT>(*Fonts().Normal()));
}

// Destroying the grid mid-entry and creating it again starts fresh: row 0, editor closed, and the
// editor parented to the new grid window.
TEST_F(NumberGrid, AGridCanBeCreatedAgainOnTheSameObject)
{
    Type("3");
    grid.DestroyWindow();
    DrainMessages();
    ASSERT_TRUE(grid.Create(nullptr, kGridStyle, RECT{5, 40, 395, 295}, &view, 201));
    EXPECT_EQ(grid.GetRow(), 0);
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetCellEditor().GetParent(), &grid);
}

namespace {
// A string table of 8 bytes with two strings, "ab" and "cd".
class StringGrid : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(grid.Create(nullptr, kGridStyle, RECT{5, 40, 395, 295}, &view, 201));
        // One fixed column holds the names and one fixed row the headers, so the editable values
        // are column 1, rows 1 and 2.
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetRows(3);
        grid.SetTextMatrix(0, 0, "String");
        grid.SetTextMatrix(0, 1, "Value");
        grid.SetTextMatrix(1, 0, "First");
        grid.SetTextMatrix(1, 1, "ab");
        grid.SetTextMatrix(2, 0, "Second");
        grid.SetTextMatrix(2, 1, "cd");
        // Capacity is in bytes, and each string counts its characters plus one, so "ab" and "cd"
        // use 3 + 3 = 6 of the 8.
        grid.SetCapacity(8);
        grid.SetCol(1);
        grid.SetRow(1);
        grid.SetFocus();
    }
    // Replaces the current cell's text through the editor a double click opens, then commits with
    // Enter.
    void Retype(const char* text)
    {
        grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
        DrainMessages();
        ASSERT_TRUE(UserTypeText(grid.GetCellEditor(), text, true));
        Press(VK_RETURN);
        DrainMessages();
    }
    CZulGridStringEdit grid{"string help"};
};
} // namespace

TEST_F(StringGrid, TypedKeysArriveOnceTheEditorIsShown)
{
    // The key opens the editor at once, but its character appears only after the loop drains
    // again; key 'X' arrives as "x".
    Press('X');
    EXPECT_TRUE(grid.IsEditorOpen());
    DrainMessages();
    EXPECT_EQ(grid.GetCellEditor().GetWindowText(), "x");
}

TEST_F(StringGrid, ATextThatFitsIsTakenColouredBlueAndMarksThePage)
{
    Retype("abcd"); // 5 + 3 = 8 bytes
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "abcd");
    EXPECT_TRUE(grid.Fits());
    // In COLORREF byte order (blue, green, red), 0xFF0000 is blue. Resizing comes back as 3 here,
    // against 1 for the number grid.
    EXPECT_EQ(grid.GetControl()->CellForeColorAt(1, 1), 0xFF0000u);
    EXPECT_EQ(view.pagesModified, 1);
    EXPECT_EQ(grid.GetControl()->AllowUserResizing(), 3);
}

TEST_F(StringGrid, AnOverflowingTextIsTakenRedAndReported)
{
    Retype("abcde"); // 9 bytes
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "abcde");
    EXPECT_FALSE(grid.Fits());
    EXPECT_EQ(grid.GetControl()->CellForeColorAt(1, 1), 0x0000FFu);
    const std::string warning =
        "This table can hold at most 6 characters.  Please remove at least 1 characters.";
    EXPECT_EQ(grid.GetWarning(), warning);
    EXPECT_EQ(view.helpTexts.back(), warning);
    // While the table overflows, mouse over keeps showing the warning instead of "string help".
    ASSERT_TRUE(UserMoveMouse(grid));
    EXPECT_EQ(view.helpTexts.back(), warning);
}

// Losing the focus to elsewhere while overflowing beeps once and pulls the focus back. Once the
// text fits, the focus leaves with no beep.
TEST_F(StringGrid, LeavingTheGridChecksTheCapacity)
{
    Retype("abcde");
    const std::size_t before = beeps.Beeps().size();
    elsewhere.SetFocus();
    DrainMessages();
    EXPECT_EQ(beeps.Beeps().size(), before + 1);
    EXPECT_EQ(CWnd::GetFocus(), &grid);

    Retype("a");
    EXPECT_TRUE(grid.Fits());
    elsewhere.SetFocus();
    DrainMessages();
    EXPECT_EQ(beeps.Beeps().size(), before + 1);
    EXPECT_EQ(CWnd::GetFocus(), &elsewhere);
}

TEST_F(StringGrid, SettingTheFontClearsTheWarning)
{
    Retype("abcdefgh");
    ASSERT_FALSE(grid.Fits());
    // SetFont resets the overflow state and the warning even though "abcdefgh" still takes 9 + 3 =
    // 12 of 8 bytes.
    grid.SetFont(Fonts().Normal());
    EXPECT_TRUE(grid.Fits());
    EXPECT_EQ(grid.GetWarning(), "");
    ASSERT_TRUE(UserMoveMouse(grid));
    EXPECT_EQ(view.helpTexts.back(), "string help");
}

// Left from column 1 stops because column 0 is fixed, but up passes row 1 into header row 0.
TEST_F(StringGrid, LeftStopsAtColumnOneAndUpReachesTheHeader)
{
    Press(VK_LEFT);
    EXPECT_EQ(grid.GetCol(), 1);
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(grid.GetRow(), 0);
}

TEST_F(StringGrid, EscapeDropsTheEditAndGivesTheGridItsResizingAndBarsBack)
{
    // 'Z' opens the editor, which turns resizing and the bars off. Escape restores 3 and 3 and
    // leaves "ab" in the cell.
    Press('Z');
    DrainMessages();
    EXPECT_EQ(grid.GetControl()->AllowUserResizing(), 0);
    EXPECT_EQ(grid.GetControl()->ScrollBars(), 0);
    Press(VK_ESCAPE);
    DrainMessages();
    EXPECT_FALSE(grid.IsEditorOpen());
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "ab");
    EXPECT_EQ(view.pagesModified, 0);
    EXPECT_EQ(grid.GetControl()->AllowUserResizing(), 3);
    EXPECT_EQ(grid.GetControl()->ScrollBars(), 3);
}
