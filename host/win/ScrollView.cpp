#include "host/win/ScrollView.h"

#include <algorithm>

#include "host/win/WindowApi.h"

void CScrollView::SetScrollSizes(int, SIZE total)
{
    total_ = SIZE{std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0)};
    ScrollToPosition(position_);
}

void CScrollView::ScrollToPosition(POINT position)
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(&client);
    const LONG maxX = std::max<LONG>(0, total_.cx - (client.right - client.left));
    const LONG maxY = std::max<LONG>(0, total_.cy - (client.bottom - client.top));
    const POINT target{std::clamp<LONG>(position.x, 0, maxX), std::clamp<LONG>(position.y, 0, maxY)};
    const LONG dx = position_.x - target.x;
    const LONG dy = position_.y - target.y;
    position_ = target;
    if (!m_hWnd || (dx == 0 && dy == 0))
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        ::GetWindowRect(child, &rect);
        POINT topLeft{rect.left, rect.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        ::MoveWindow(child, topLeft.x + dx, topLeft.y + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

LRESULT CScrollView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // A larger window may leave the position beyond the range.
        ScrollToPosition(position_);
    }
    return CView::WindowProc(message, wParam, lParam);
}
