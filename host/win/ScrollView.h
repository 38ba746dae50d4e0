#pragma once
// CScrollView: a view whose contents are larger than its window. It keeps the total size of
// the contents and the scroll position; scrolling moves the child windows by the distance
// scrolled, as the platform's window scrolling does. Scroll bars are not drawn; a display
// driver shows them from the total size and the position (it hears of a change as
// WindowChange::Invalidated of the view), and a person's use of them arrives as
// WM_VSCROLL / WM_HSCROLL: a line is 16 pixels, a page the client size, SB_THUMBPOSITION
// and SB_THUMBTRACK go to the position in the high word.

#include "host/win/View.h"

// Mapping mode of the scroll sizes: device pixels.
constexpr int MM_TEXT = 1;

class CScrollView : public CView {
public:
    // The contents' total size (pixels); the position is kept inside the new range.
    void SetScrollSizes(int mapMode, SIZE total);
    SIZE GetTotalSize() const { return total_; }
    POINT GetScrollPosition() const { return position_; }
    // Scrolls to the position, kept between 0 and total size - client size on each axis.
    void ScrollToPosition(POINT position);
    // The position after a scroll request (SB_*) on one axis.
    static LONG ScrolledTo(WORD request, LONG thumb, LONG position, LONG page);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    SIZE total_{0, 0};
    POINT position_{0, 0};
};

// The scroll view that the window is (its program's object), or null.
CScrollView* ScrollViewOf(HWND window);
