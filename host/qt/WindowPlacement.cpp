#include "host/qt/WindowPlacement.h"

#include "host/qt/DocumentWindowPeer.h"
#include "host/qt/MenuBarPeer.h"
#include "host/win/UserInput.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// Enough for the placings a desktop has not confirmed yet.
constexpr std::size_t kRemembered = 8;

void PutOverMiddle(QWidget& dialog, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QRect around = owner ? owner->window()->frameGeometry() : room;
    const QSize size = dialog.frameGeometry().size();
    QPoint corner = around.center() - QPoint(size.width() / 2, size.height() / 2);
    if (room.isValid()) {
        corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - size.width())));
        corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - size.height())));
    }
    dialog.move(corner);
}
} // namespace

WindowPlacement::WindowPlacement(HWND window, QWidget& widget) : QObject(&widget), window_(window), widget_(widget)
{
    widget.installEventFilter(this);
}

void WindowPlacement::Place(const QRect& rect)
{
    // A window without a sizing border (a dialog) has the size its program gives it: the
    // desktop offers no resizing of it.
    if (IsWindow(window_) && !(GetWindowLong(window_, GWL_STYLE) & WS_THICKFRAME))
        widget_.setFixedSize(rect.size());
    widget_.setGeometry(rect);
    Placed();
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
    // A border of the peer's own (a dialog without a caption) lies outside the model's window.
    const QRect shown = widget_.geometry().marginsRemoved(widget_.contentsMargins());
    return RECT{shown.x(), shown.y(), shown.x() + shown.width(), shown.y() + shown.height()};
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // After Qt has taken the whole change (a desktop's move and resize come as two events),
    // outside Qt's handling of it; also when the window shows and when the desktop activates
    // it, by which time a window manager has put its frame around it.
    if (watched == &widget_ && !queued_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::WindowActivate)) {
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            FollowDesktop();
        });
    }
    return false;
}

QPoint FrameShiftIntoRoom(const QRect& frame, const QRect& room)
{
    if (!room.isValid())
        return {};
    return QPoint(std::max(0, room.left() - frame.left()), std::max(0, room.top() - frame.top()));
}

QRect FirstFrameInRoom(const QRect& frame, const QRect& room, bool resizable)
{
    if (!room.isValid())
        return frame;
    QRect fitted = frame;
    if (resizable)
        fitted.setSize(frame.size().boundedTo(room.size()));
    auto kept = [](int start, int length, int first, int end) {
        return std::max(first, std::min(start, end - length));
    };
    fitted.moveTo(kept(fitted.left(), fitted.width(), room.left(), room.left() + room.width()),
                  kept(fitted.top(), fitted.height(), room.top(), room.top() + room.height()));
    return fitted;
}

bool WindowPlacement::FitFirstFrame()
{
    if (!widget_.screen())
        return false;
    const QRect inner = widget_.geometry();
    const QRect frame = widget_.frameGeometry();
    const bool resizable = IsWindow(window_) && (GetWindowLong(window_, GWL_STYLE) & WS_THICKFRAME);
    const QRect fitted = FirstFrameInRoom(frame, widget_.screen()->availableGeometry(), resizable);
    if (fitted == frame)
        return false;
    // The frame's edges around the window stay as they are.
    const QMargins edges(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    widget_.setGeometry(fitted.marginsRemoved(edges));
    return true;
}

bool WindowPlacement::KeepFrameOnScreen()
{
    const QRect frame = widget_.frameGeometry();
    // Without a frame of the desktop's own the caption is part of the model's window.
    if (frame == widget_.geometry() || !widget_.screen())
        return false;
    const QPoint shift = FrameShiftIntoRoom(frame, widget_.screen()->availableGeometry());
    if (shift.isNull())
        return false;
    widget_.setGeometry(widget_.geometry().translated(shift));
    return true;
}

void WindowPlacement::FollowDesktop()
{
    if (!IsWindow(window_) || IsWindowBeingDestroyed(window_) || !widget_.isVisible())
        return;
    const bool driversPlace = std::find(placed_.begin(), placed_.end(), widget_.geometry()) != placed_.end();
    const bool first = !shownOnce_;
    shownOnce_ = true;
    // The window fitted or moved onto the screen comes back here, and the model takes its new
    // place. The first fit holds wherever the desktop first put the window.
    if ((first && FitFirstFrame()) || (driversPlace && KeepFrameOnScreen()))
        return;
    const RECT shown = ShownRect();
    const RECT model = WindowPlaceOf(window_);
    if (EqualRect(&shown, &model))
        return;
    // A placing of the driver's own that the desktop confirms late.
    if (driversPlace)
        return;
    placed_.clear();
    UserMoveWindow(window_, shown);
    // The frame has laid out its bars; its document area follows them at once.
    FollowDocumentAreas();
}

void CentreOverOwner(QWidget& dialog, const QWidget* owner)
{
    dialog.adjustSize();
    PutOverMiddle(dialog, owner);
    QPointer<QWidget> shown(&dialog);
    QPointer<const QWidget> over(owner);
    QTimer::singleShot(0, &dialog, [shown, over, owned = owner != nullptr] {
        if (shown && (over || !owned))
            PutOverMiddle(*shown, over.data());
    });
}
