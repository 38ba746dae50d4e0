/*
 * Keeps a scroll view's total size and position. SetScrollSizes and WM_SIZE re-clamp the position
 * through ScrollToPosition. Scroll messages from the view's own bars become a target through
 * ScrolledTo, which ScrollToPosition then clamps. Each real move invalidates the view for the
 * display driver and shifts every child window by the distance moved.
 */
#include "host/win/ScrollView.h"

#include <algorithm>

#include "host/win/DisplayDriver.h"
#include "host/win/WinMessages.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

namespace {
constexpr LONG kLine = 16;
} // namespace

void CScrollView::SetScrollSizes(int, SIZE total)
{
    // Negative sizes count as 0.
    total_ = SIZE{std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0)};
    ScrollToPosition(position_);
    if (m_hWnd)
        Windows().Driver().WindowChanged(m_hWnd, WindowChange::Invalidated);
}

void CScrollView::ScrollToPosition(POINT position)
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(&client);
    // Example: a total of 1000 and a client height of 300 give a largest position of 700; contents
    // smaller than the client give 0.
    const LONG maxX = std::max<LONG>(0, total_.cx - (client.right - client.left));
    const LONG maxY = std::max<LONG>(0, total_.cy - (client.bottom - client.top));
    const POINT target{std::clamp<LONG>(position.x, 0, maxX), std::clamp<LONG>(position.y, 0, maxY)};
    // Scrolling from 100 back to 40 gives 60, so the children move 60 pixels right or down,
    // following the contents.
    const LONG dx = position_.x - target.x;
    const LONG dy = position_.y - target.y;
    position_ = target;
    if (!m_hWnd || (dx == 0 && dy == 0))
        return;
    Windows().Driver().WindowChanged(m_hWnd, WindowChange::Invalidated);
    // Child rectangles come in screen coordinates and are turned into the view's client
    // coordinates before moving.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        ::GetWindowRect(child, &rect);
        POINT topLeft{rect.left, rect.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        ::MoveWindow(child, topLeft.x + dx, topLeft.y + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

LONG CScrollView::ScrolledTo(WORD request, LONG thumb, LONG position, LONG page)
{
    switch (request) {
    case SB_LINEUP: return position - kLine;
    case SB_LINEDOWN: return position + kLine;
    case SB_PAGEUP: return position - std::max<LONG>(page, kLine);
    case SB_PAGEDOWN: return position + std::max<LONG>(page, kLine);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return 0;
    // The largest LONG, which ScrollToPosition clamps to the end of the range.
    case SB_BOTTOM: return 0x7FFFFFFF;
    default: return position;
    }
}

LRESULT CScrollView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam 0 marks the view's own scroll bar rather than a scroll-bar control.
    if ((message == WM_VSCROLL || message == WM_HSCROLL) && lParam == 0) {
        RECT client{0, 0, 0, 0};
        GetClientRect(&client);
        const WORD request = LOWORD(wParam);
        // The thumb position is only the 16-bit high word.
        const LONG thumb = static_cast<LONG>(HIWORD(wParam));
        POINT target = position_;
        if (message == WM_VSCROLL)
            target.y = ScrolledTo(request, thumb, position_.y, client.bottom - client.top);
        else
            target.x = ScrolledTo(request, thumb, position_.x, client.right - client.left);
        ScrollToPosition(target);
        return 0;
    }
    if (message == WM_SIZE) {
        // A larger window may leave the position beyond the range.
        ScrollToPosition(position_);
    }
    return CView::WindowProc(message, wParam, lParam);
}

CScrollView* ScrollViewOf(HWND window) { return dynamic_cast<CScrollView*>(Windows().ObjectOf(window)); }
