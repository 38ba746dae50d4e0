// The scroll view under a person's scroll bar: each request moves the position inside the
// range and the children with it, and tells the display driver.
#include "host/win/NullDisplayDriver.h"
#include "host/win/ScrollView.h"
#include "host/win/Static.h"
#include "host/win/WinMessages.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

namespace {
// Counts only the Invalidated changes it hears of, into an int the caller keeps, so the test can
// see that scrolling reached the display driver; every other kind of change is ignored.
class Notices : public NullDisplayDriver {
public:
    explicit Notices(int* changes) : changes_(changes) {}
    void WindowChanged(HWND, WindowChange change) override
    {
        if (change == WindowChange::Invalidated)
            ++*changes_;
    }

private:
    int* changes_;
};

using ScrollViewTest = WindowTest;
} // namespace

// The view's client area is 200 high and the range 1000, so the position runs from 0 to 800. A
// line moves 16 and a page 200: 0→16→32, then a page down to 232, a line up to 216. Bottom gives
// 800, and a line down there stays at 800. The thumb value 4000 is clamped to 800.
TEST_F(ScrollViewTest, ScrollRequestsMoveThePositionInsideTheRangeAndTheRowsWithIt)
{
    int changes = 0;
    Windows().SetDriver(std::make_unique<Notices>(&changes));
    CScrollView view;
    ASSERT_TRUE(view.Create(nullptr, "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 300, 200}, nullptr, 0));
    CStatic row;
    ASSERT_TRUE(row.Create("row", WS_CHILD | WS_VISIBLE, RECT{5, 100, 295, 120}, &view, 200));
    view.SetScrollSizes(MM_TEXT, SIZE{1, 1000});
    // Only setting the range is needed to cause an invalidation, before any scroll request is
    // sent.
    EXPECT_GT(changes, 0) << "the driver hears of the new range";

    struct Case {
        WORD request;
        int thumb;
        LONG position;
    };
    const Case cases[] = {
        {SB_LINEDOWN, 0, 16},  {SB_LINEDOWN, 0, 32},  {SB_PAGEDOWN, 0, 232}, {SB_LINEUP, 0, 216},
        {SB_THUMBTRACK, 500, 500}, {SB_BOTTOM, 0, 800}, {SB_LINEDOWN, 0, 800}, {SB_PAGEUP, 0, 600},
        {SB_TOP, 0, 0},        {SB_LINEUP, 0, 0},     {SB_THUMBPOSITION, 4000, 800},
    };
    for (const Case& step : cases) {
        // The thumb value goes in the high word of wParam and counts only for the thumb requests;
        // the other cases pass 0.
        view.SendMessage(WM_VSCROLL, MAKEWPARAM(step.request, static_cast<WORD>(step.thumb)), 0);
        EXPECT_EQ(view.GetScrollPosition().y, step.position) << "request " << step.request;
        RECT rect;
        row.GetWindowRect(&rect);
        POINT topLeft{rect.left, rect.top};
        ::ScreenToClient(view.m_hWnd, &topLeft);
        // The row was placed at y=100 in client coordinates, so it moves up by the position: at
        // 232 its top is at -132.
        EXPECT_EQ(topLeft.y, 100 - step.position) << "request " << step.request;
    }
}
