/*
 * Tests the grid control through its window. The fixture registers the grid class and creates a
 * 256 x 96 grid of 10 rows and 8 columns under a top-level parent, with its scroll bars off. Each
 * test then either calls the control's object or sends the window messages a user would cause. The
 * grid window is an EventGrid, so events the control raises arrive at its own window procedure,
 * which records them along with the current cell at that moment. Layout is checked in pixels,
 * while positions and widths are read in twips.
 */
#include "WindowTest.h"

#include "host/win/FlexGrid.h"
#include "host/win/UserInput.h"

namespace {
// A grid window whose object records the cell that is current when each event arrives.
class EventGrid : public CWnd {
public:
    // One (row, column) pair per leave-cell event. It is the cell still current when the event
    // arrives, before the move takes place.
    std::vector<std::pair<long, long>> leaves;
    // Key codes of the key-down events in arrival order. A key that yields a character also
    // appears in keysPressed.
    std::vector<std::int16_t> keysDown;
    std::vector<std::int16_t> keysPressed;
    int doubleClicks = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        FlexGridControl* grid = FlexGridOf(m_hWnd);
        switch (message) {
        case FGE_LEAVECELL: leaves.emplace_back(grid->Row(), grid->Col()); return 0;
        // wParam points at the 16-bit key code, which is read at once, inside the message.
        case FGE_KEYDOWN: keysDown.push_back(*reinterpret_cast<std::int16_t*>(wParam)); return 0;
        case FGE_KEYPRESS: keysPressed.push_back(*reinterpret_cast<std::int16_t*>(wParam)); return 0;
        case FGE_DBLCLICK: ++doubleClicks; return 0;
        // Everything else, including the mouse, key and scroll messages the tests send, goes on to
        // the normal handling.
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

class FlexGrid : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The class must be registered before grid.Create names it.
        RegisterFlexGridClass();
        ASSERT_TRUE(parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 400, 300), nullptr, 0));
        // 64 x 16 pixels a cell at the default sizes: 4 columns and 6 rows in view, with no
        // scroll bars taking room from them (the tests of the bars ask for them).
        ASSERT_TRUE(grid.Create(kFlexGridClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, Rect(0, 0, 256, 96),
                                &parent, 300));
        control = FlexGridOf(grid.m_hWnd);
        ASSERT_NE(control, nullptr);
        control->SetRows(10);
        control->SetCols(8);
        control->SetScrollBars(0);
    }
    CWnd parent;
    EventGrid grid;
    FlexGridControl* control = nullptr;
};
} // namespace

TEST_F(FlexGrid, StartsWithOneFixedRowAndColumnAndCellOneOneCurrent)
{
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "x", WS_CHILD, Rect(0, 0, 10, 10), &parent, 1));
    // Only a window of the grid class has a control object; any other window reads null.
    EXPECT_EQ(FlexGridOf(plain.m_hWnd), nullptr);
    EXPECT_EQ(control->FixedRows(), 1);
    EXPECT_EQ(control->FixedCols(), 1);
    EXPECT_EQ(control->Row(), 1);
    EXPECT_EQ(control->Col(), 1);
}

TEST_F(FlexGrid, LeaveCellFiresBeforeTheCurrentCellChanges)
{
    control->SetRow(3);
    // Setting the row that is already current raises no leave-cell event.
    control->SetRow(3);
    control->SetCol(2);
    control->SetRow(99); // outside: nothing happens
    // The first pair, (1, 1), is the cell left by SetRow(3). The second, (3, 1), is the cell left
    // by SetCol(2).
    EXPECT_EQ((std::vector<std::pair<long, long>>{{1, 1}, {3, 1}}), grid.leaves);
    EXPECT_EQ(control->Row(), 3);
    EXPECT_EQ(control->Col(), 2);
}

TEST_F(FlexGrid, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    control->SetTextMatrix(2, 3, "ab");
    control->SetTextMatrix(10, 0, "lost");
    EXPECT_EQ(control->TextMatrix(2, 3), "ab");
    EXPECT_EQ(control->TextMatrix(10, 0), "");
    // Shrinking to 2 rows drops row 2 and its text. The current row 1 is still inside the grid, so
    // it stays.
    control->SetRows(2);
    EXPECT_EQ(control->TextMatrix(2, 3), "");
    EXPECT_EQ(control->Row(), 1);
}

TEST_F(FlexGrid, GeometryFollowsWidthsAndScrolling)
{
    control->SetColWidth(0, 500);
    control->SetCol(2);
    // Column 2 starts after column 0 (500 twips) and column 1 (the default 960 twips, or 64
    // pixels), so at 1460.
    EXPECT_EQ(control->CellLeft(), 500 + 960);
    EXPECT_EQ(control->CellWidth(), 960);
    EXPECT_TRUE(control->RowIsVisible(5));
    EXPECT_FALSE(control->RowIsVisible(6)); // begins at 96 pixels, the bottom edge
    EXPECT_FALSE(control->RowIsVisible(-1));
    EXPECT_FALSE(control->ColIsVisible(8));
    // One line down makes row 2 the first below the fixed row. Row 1 leaves the view, the fixed
    // row 0 keeps its place, and row 6 moves up from 96 to 80 pixels.
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(control->TopRow(), 2);
    EXPECT_TRUE(control->RowIsVisible(0));
    EXPECT_FALSE(control->RowIsVisible(1));
    // A row scrolled out of view reports position 0.
    EXPECT_EQ(control->RowPos(1), 0);
    EXPECT_TRUE(control->RowIsVisible(6));
}

TEST_F(FlexGrid, LineScrollStopsWhereNothingMoreCanShow)
{
    // Twenty steps are more than the 4 the rows allow, so the last ones must change nothing.
    for (int i = 0; i < 20; ++i)
        grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(control->TopRow(), 5); // rows 5 to 9 fill the 5 rows below the header
    for (int i = 0; i < 20; ++i)
        grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    // Scrolling up stops at row 1, the first row that is not fixed.
    EXPECT_EQ(control->TopRow(), 1);
    // Three columns take 192 of the 256 pixels, so there is nothing to scroll to.
    control->SetCols(3);
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(control->LeftCol(), 1); // every column shows already
}

TEST_F(FlexGrid, ScrollBarsShowWhenTheCellsReachBeyondAndTakeTheirRoom)
{
    // The grid is 256 x 96 pixels, its bars 17 thick; 8 columns of 64 and 10 rows of 16.
    struct Case {
        const char* name;
        // As the cases show, 1 asks for the horizontal bar, 2 for the vertical, 3 for both and 0
        // for none.
        long scrollBars;
        long cols;
        long rows;
        bool horizontal;
        bool vertical;
        // The pixels left for cells once each bar shown has taken its 17.
        SIZE area;
    } cases[] = {
        {"none asked for", 0, 8, 10, false, false, {256, 96}},
        {"both asked for and needed", 3, 8, 10, true, true, {239, 79}},
        {"horizontal only", 1, 8, 10, true, false, {256, 79}},
        {"vertical only", 2, 8, 10, false, true, {239, 96}},
        {"everything fits", 3, 4, 6, false, false, {256, 96}},
        {"the rows fit until the horizontal bar takes its room", 3, 8, 6, true, true, {239, 79}},
        {"the columns fit beside the vertical bar", 3, 3, 10, false, true, {239, 96}},
    };
    // Each case sets columns, rows and bars afresh, so the cases do not depend on their order. In
    // the sixth case, 6 rows of 16 fill the 96 pixels exactly. But 512 pixels of columns need the
    // horizontal bar, which leaves 79, and then the rows need the vertical bar as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetCols(c.cols);
        control->SetRows(c.rows);
        control->SetScrollBars(c.scrollBars);
        EXPECT_EQ(control->ShowsScrollBar(false), c.horizontal);
        EXPECT_EQ(control->ShowsScrollBar(true), c.vertical);
        EXPECT_EQ(control->CellArea().cx, c.area.cx);
        EXPECT_EQ(control->CellArea().cy, c.area.cy);
    }
}

TEST_F(FlexGrid, TheBarsScrollByLinePageThumbAndToTheEnds)
{
    // Both bars show, since 512 pixels of columns and 160 of rows exceed 256 x 96; that leaves 239
    // x 79.
    control->SetScrollBars(3);
    // 79 pixels of rows: the header and 3 whole rows below it show; rows 7 to 9 last.
    EXPECT_EQ(control->LastTopRow(), 7);
    // 239 pixels of columns: the fixed one and 2 whole columns more; columns 6 and 7 last.
    EXPECT_EQ(control->LastLeftCol(), 6);
    struct Step {
        UINT message;
        WORD request;
        WORD position;
        // The top row, or the left column for WM_HSCROLL, expected after the step.
        long first;
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, 0, 2},   {WM_VSCROLL, SB_PAGEDOWN, 0, 4}, {WM_VSCROLL, SB_THUMBTRACK, 5, 6},
        {WM_VSCROLL, SB_THUMBPOSITION, 40, 7}, {WM_VSCROLL, SB_LINEDOWN, 0, 7}, {WM_VSCROLL, SB_PAGEUP, 0, 5},
        {WM_VSCROLL, SB_TOP, 0, 1},        {WM_VSCROLL, SB_LINEUP, 0, 1},   {WM_VSCROLL, SB_BOTTOM, 0, 7},
        {WM_HSCROLL, SB_BOTTOM, 0, 6},     {WM_HSCROLL, SB_LINERIGHT, 0, 6}, {WM_HSCROLL, SB_THUMBTRACK, 0, 1},
    };
    // Traced from top row 1: a line gives 2 and a page gives 4. Thumb position 5 gives row 6,
    // since position 0 is the first row past the fixed one, as the last step shows for columns.
    // Position 40 is held at the last top row, 7, and further lines down, or up from the top,
    // change nothing.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.message) + " " + std::to_string(step.request));
        grid.SendMessage(step.message, MAKEWPARAM(step.request, step.position));
        EXPECT_EQ(step.message == WM_VSCROLL ? control->TopRow() : control->LeftCol(), step.first);
    }
    // At the end of the columns the last one shows whole beside the vertical bar.
    grid.SendMessage(WM_HSCROLL, SB_BOTTOM);
    EXPECT_TRUE(control->ColIsVisible(7));
    // The right edge of column 7, in twips, lies within the 239-pixel cell width converted to
    // twips.
    EXPECT_LE(control->ColPos(7) + control->ColWidth(7), control->CellArea().cx * FlexGridControl::kTwipsPerPixel);
}

TEST_F(FlexGrid, ClickTakesTheFocusAndMakesTheCellUnderTheMouseCurrent)
{
    // x = 133 lies in column 2 (128 to 192 pixels), and y = 53 lies in row 3 (48 to 64).
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(64 * 2 + 5, 16 * 3 + 5));
    EXPECT_EQ(GetFocus(), grid.m_hWnd);
    EXPECT_EQ(control->Row(), 3);
    EXPECT_EQ(control->Col(), 2);
    // (5, 5) falls in the fixed cell (0, 0). A click there leaves the current cell unchanged.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); // a header cell
    EXPECT_EQ(control->Row(), 3);
}

TEST_F(FlexGrid, KeysAndDoubleClicksBecomeEvents)
{
    // The grid is given focus before the simulated key presses.
    grid.SetFocus();
    ASSERT_TRUE(UserPressKey(VK_LEFT));
    ASSERT_TRUE(UserPressKey('7'));
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    // VK_LEFT raises only a key-down. '7' also produces a character, so it raises a key-press too.
    EXPECT_EQ((std::vector<std::int16_t>{VK_LEFT, '7'}), grid.keysDown);
    EXPECT_EQ((std::vector<std::int16_t>{'7'}), grid.keysPressed);
    EXPECT_EQ(grid.doubleClicks, 1);
    EXPECT_EQ(control->Col(), 1); // the control itself moves nothing
}

TEST_F(FlexGrid, CellColoursAndAlignments)
{
    control->SetRow(2);
    control->SetCol(3);
    // The fore colour goes to the current cell (2, 3) alone; its neighbour keeps 0.
    control->SetCellForeColor(0xFF0000);
    control->SetColAlignment(3, flexAlignRightCenter);
    EXPECT_EQ(control->CellForeColorAt(2, 3), 0xFF0000u);
    EXPECT_EQ(control->CellForeColorAt(2, 2), 0u);
    // The cell has no alignment of its own yet, so it reads its column's. SetCellAlignment then
    // overrides that for this cell.
    EXPECT_EQ(control->CellAlignment(), flexAlignRightCenter);
    control->SetCellAlignment(flexAlignCenterTop);
    EXPECT_EQ(control->CellAlignment(), flexAlignCenterTop);
}
