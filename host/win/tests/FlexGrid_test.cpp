#include "WindowTest.h"

#include "host/win/FlexGrid.h"
#include "host/win/UserInput.h"

namespace {
// A grid window whose object records the cell that is current when each event arrives.
class EventGrid : public CWnd {
public:
    std::vector<std::pair<long, long>> leaves;
    std::vector<std::int16_t> keysDown;
    std::vector<std::int16_t> keysPressed;
    int doubleClicks = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        FlexGridControl* grid = FlexGridOf(m_hWnd);
        switch (message) {
        case FGE_LEAVECELL: leaves.emplace_back(grid->Row(), grid->Col()); return 0;
        case FGE_KEYDOWN: keysDown.push_back(*reinterpret_cast<std::int16_t*>(wParam)); return 0;
        case FGE_KEYPRESS: keysPressed.push_back(*reinterpret_cast<std::int16_t*>(wParam)); return 0;
        case FGE_DBLCLICK: ++doubleClicks; return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

class FlexGrid : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterFlexGridClass();
        ASSERT_TRUE(parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 400, 300), nullptr, 0));
        // 64 x 16 pixels a cell at the default sizes: 4 columns and 6 rows in view.
        ASSERT_TRUE(grid.Create(kFlexGridClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, Rect(0, 0, 256, 96),
                                &parent, 300));
        control = FlexGridOf(grid.m_hWnd);
        ASSERT_NE(control, nullptr);
        control->SetRows(10);
        control->SetCols(8);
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
    EXPECT_EQ(FlexGridOf(plain.m_hWnd), nullptr);
    EXPECT_EQ(control->FixedRows(), 1);
    EXPECT_EQ(control->FixedCols(), 1);
    EXPECT_EQ(control->Row(), 1);
    EXPECT_EQ(control->Col(), 1);
}

TEST_F(FlexGrid, LeaveCellFiresBeforeTheCurrentCellChanges)
{
    control->SetRow(3);
    control->SetRow(3);
    control->SetCol(2);
    control->SetRow(99); // outside: nothing happens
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
    control->SetRows(2);
    EXPECT_EQ(control->TextMatrix(2, 3), "");
    EXPECT_EQ(control->Row(), 1);
}

TEST_F(FlexGrid, GeometryFollowsWidthsAndScrolling)
{
    control->SetColWidth(0, 500);
    control->SetCol(2);
    EXPECT_EQ(control->CellLeft(), 500 + 960);
    EXPECT_EQ(control->CellWidth(), 960);
    EXPECT_TRUE(control->RowIsVisible(5));
    EXPECT_FALSE(control->RowIsVisible(6)); // begins at 96 pixels, the bottom edge
    EXPECT_FALSE(control->RowIsVisible(-1));
    EXPECT_FALSE(control->ColIsVisible(8));
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(control->TopRow(), 2);
    EXPECT_TRUE(control->RowIsVisible(0));
    EXPECT_FALSE(control->RowIsVisible(1));
    EXPECT_EQ(control->RowPos(1), 0);
    EXPECT_TRUE(control->RowIsVisible(6));
}

TEST_F(FlexGrid, LineScrollStopsWhereNothingMoreCanShow)
{
    for (int i = 0; i < 20; ++i)
        grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(control->TopRow(), 5); // rows 5 to 9 fill the 5 rows below the header
    for (int i = 0; i < 20; ++i)
        grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(control->TopRow(), 1);
    control->SetCols(3);
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(control->LeftCol(), 1); // every column shows already
}

TEST_F(FlexGrid, ClickTakesTheFocusAndMakesTheCellUnderTheMouseCurrent)
{
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(64 * 2 + 5, 16 * 3 + 5));
    EXPECT_EQ(GetFocus(), grid.m_hWnd);
    EXPECT_EQ(control->Row(), 3);
    EXPECT_EQ(control->Col(), 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); // a header cell
    EXPECT_EQ(control->Row(), 3);
}

TEST_F(FlexGrid, KeysAndDoubleClicksBecomeEvents)
{
    grid.SetFocus();
    ASSERT_TRUE(UserPressKey(VK_LEFT));
    ASSERT_TRUE(UserPressKey('7'));
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    EXPECT_EQ((std::vector<std::int16_t>{VK_LEFT, '7'}), grid.keysDown);
    EXPECT_EQ((std::vector<std::int16_t>{'7'}), grid.keysPressed);
    EXPECT_EQ(grid.doubleClicks, 1);
    EXPECT_EQ(control->Col(), 1); // the control itself moves nothing
}

TEST_F(FlexGrid, CellColoursAndAlignments)
{
    control->SetRow(2);
    control->SetCol(3);
    control->SetCellForeColor(0xFF0000);
    control->SetColAlignment(3, flexAlignRightCenter);
    EXPECT_EQ(control->CellForeColorAt(2, 3), 0xFF0000u);
    EXPECT_EQ(control->CellForeColorAt(2, 2), 0u);
    EXPECT_EQ(control->CellAlignment(), flexAlignRightCenter);
    control->SetCellAlignment(flexAlignCenterTop);
    EXPECT_EQ(control->CellAlignment(), flexAlignCenterTop);
}
