#pragma once
// The peer of a scroll view (CScrollView made with WS_VSCROLL): a plain window with a
// QScrollBar in the view's non-client strip right of its client area, over the model's total
// size and position. A person's use of it (arrows, page clicks, dragging, the mouse wheel over
// the view) is the model's WM_VSCROLL, so the view moves its rows itself; the bar then follows
// the position.

#include "host/qt/WindowPeers.h"

class ScrollViewPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;

protected:
    // Gives the view's widget its scroll bar.
    void Attach(QWidget* parent) override;
    // The bar takes the model's range, page and position, and the view's right edge.
    void FollowState() override;
};
