#pragma once
// The vertical scroll bar of a scroll view (CScrollView made with WS_VSCROLL): a QScrollBar
// in the view's non-client strip right of its client area, over the model's total size and
// position. A person's use of
// it (arrows, page clicks, dragging, the mouse wheel over the view) is the model's
// WM_VSCROLL, so the view moves its rows itself; the bar then follows the position.

#include "host/win/WinTypes.h"

class QWidget;

// Gives the view's widget its scroll bar when the window is a scroll view with WS_VSCROLL.
void AttachScrollBar(HWND window, QWidget& widget);
// The bar takes the model's range, page and position, and the view's right edge.
void FollowScrollBar(HWND window, QWidget& widget);
