#include "host/qt/WindowPlacement.h"

#include "host/qt/MenuBarPeer.h"
#include "host/win/UserInput.h"
#include "host/win/WindowSystem.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {
// Enough for the placings a desktop has not confirmed yet.
constexpr std::size_t kRemembered = 8;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

WindowPlacement::WindowPlacement(HWND window, QWidget& widget) : QObject(&widget), window_(window), widget_(widget)
{
    widget.installEventFilter(this);
}

void WindowPlacement::Placed()
{
    const QRect now = widget_.geometry();
    if (!placed_.empty() && placed_.back() == now)
        return;
    placed_.push_back(now);
    if (placed_.size() > kRemembered)
        placed_.pop_front();
}

RECT WindowPlacement::ShownRect() const
{
    if (IsTopLevelFrame(window_))
        return FrameRectOf(widget_);
    const QRect shown = widget_.geometry();
    return RECT{shown.x(), shown.y(), shown.x() + shown.width(), shown.y() + shown.height()};
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &widget_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        FollowDesktop();
    return false;
}

void WindowPlacement::FollowDesktop()
{
    const WindowState* state = Windows().Find(window_);
    if (!state || state->destroying || !widget_.isVisible())
        return;
    const RECT shown = ShownRect();
    if (SameRect(shown, state->rect))
        return;
    // A placing of the driver's own that the desktop confirms late.
    if (std::find(placed_.begin(), placed_.end(), widget_.geometry()) != placed_.end())
        return;
    placed_.clear();
    UserMoveWindow(window_, shown);
}
