#include "host/qt/DocumentWindowPeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Picture.h"
#include "host/win/WinStyles.h"
#include "host/win/FrameWnd.h"
#include "host/win/UserInput.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {
constexpr const char* kWindowProperty = "hostqtWindow";

HWND WindowOfSub(const QObject* sub) { return reinterpret_cast<HWND>(sub->property(kWindowProperty).value<quintptr>()); }
} // namespace

// The area of one main window; it knows its window.
class DocumentArea : public QMdiArea {
public:
    DocumentArea(HWND mainFrame, QWidget* parent) : QMdiArea(parent), mainFrame_(mainFrame)
    {
        setProperty(kOwnInputProperty, true);
        setFrameShape(QFrame::NoFrame);
        setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        // The model's active document window is the truth: one that Qt activates by itself
        // (when the main window is activated again after a dialog, Qt brings back the one
        // that was active before the dialog) is undone; a person's press on a sub-window's
        // frame reaches the model through SubWindowEvents.
        connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (following_ || !sub)
                return;
            QTimer::singleShot(0, this, [this] { Follow(); });
        });
    }
    HWND MainFrame() const { return mainFrame_; }

    void Follow()
    {
        CMDIFrameWnd* frame = MainFrameOf(mainFrame_);
        if (!frame || !frame->m_hWnd)
            return;
        const RECT area = frame->GetMDIClientArea();
        const QRect place(area.left, area.top, std::max<int>(0, area.right - area.left), std::max<int>(0, area.bottom - area.top));
        if (geometry() != place)
            setGeometry(place);
        setVisible(!subWindowList().isEmpty());
        CWnd* active = frame->MDIGetActive();
        for (QMdiSubWindow* sub : subWindowList())
            if (active && WindowOfSub(sub) == active->m_hWnd && sub->isVisible() &&
                (activeSubWindow() != sub || subWindowList(QMdiArea::StackingOrder).back() != sub)) {
                following_ = true;
                setActiveSubWindow(sub);
                sub->raise();
                following_ = false;
            }
    }

private:
    HWND mainFrame_;
    bool following_ = false;
};

namespace {
// The sub-window's close button and its moves and resizes, as the model takes them.
class SubWindowEvents : public QObject {
public:
    SubWindowEvents(HWND window, QMdiSubWindow* sub) : QObject(sub), window_(window), sub_(sub) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            UserCloseWindow(window_);
            return true;
        case QEvent::MouseButtonPress:
            // A press on the frame or the caption: the window becomes the active one; Qt
            // goes on with the press (a drag, the caption's buttons).
            UserActivateWindow(window_);
            QTimer::singleShot(0, this, [] { FollowDocumentAreas(); });
            return false;
        case QEvent::Move:
        case QEvent::Resize:
            QueueModelPlace();
            return false;
        default: return false;
        }
    }

private:
    // The model's document window takes the client part of the sub-window (later: this runs
    // inside the model's own placing of the window).
    void QueueModelPlace()
    {
        if (queued_)
            return;
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            QWidget* content = sub_ ? sub_->widget() : nullptr;
            if (!content || !IsWindow(window_) || IsWindowBeingDestroyed(window_) || !sub_->parentWidget())
                return;
            QWidget* client = sub_->parentWidget();
            while (client && client->objectName() != QLatin1String(kClientName))
                client = client->parentWidget();
            if (!client)
                return;
            const QRect inner(content->mapTo(client, QPoint(0, 0)), content->size());
            const RECT rect = WindowPlaceOf(window_);
            if (rect.left != inner.left() || rect.top != inner.top() || rect.right - rect.left != inner.width() ||
                rect.bottom - rect.top != inner.height())
                MoveWindow(window_, inner.left(), inner.top(), inner.width(), inner.height(), TRUE);
        });
    }

    HWND window_;
    QPointer<QMdiSubWindow> sub_;
    bool queued_ = false;
};

} // namespace

DocumentWindowPeer::DocumentWindowPeer(HWND window, QWidget* parent) : WindowPeer(window, parent) {}

DocumentWindowPeer::~DocumentWindowPeer() = default;

void DocumentWindowPeer::Attach(QWidget* parent)
{
    if (!parent || !IsWindow(Window()))
        return;
    QWidget& widget = *Widget();
    area_ = parent->findChild<DocumentArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!area_)
        area_ = new DocumentArea(GetParent(Window()), parent);
    sub_ = new QMdiSubWindow;
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->setProperty(kOwnInputProperty, true);
    sub_->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(Window())));
    sub_->setWidget(&widget);
    // The caption shows the window's text and icon (FollowState), never the toolkit's own
    // picture.
    QPixmap none(16, 16);
    none.fill(Qt::transparent);
    sub_->setWindowIcon(QIcon(none));
    area_->addSubWindow(sub_);
    sub_->hide();
    sub_->installEventFilter(new SubWindowEvents(Window(), sub_));
    // The sub-window goes with the document window's widget.
    QObject::connect(&widget, &QObject::destroyed, sub_, [sub = sub_] {
        if (sub)
            sub->deleteLater();
    });
    area_->Follow();
}

void DocumentWindowPeer::ShowText(const QString& text) { Widget()->setWindowTitle(text); }

void DocumentWindowPeer::FollowState()
{
    if (sub_)
        FollowWindowIcon(*sub_, Window());
}

void DocumentWindowPeer::FollowVisibility()
{
    if (!sub_)
        return WindowPeer::FollowVisibility();
    if (!IsWindow(Window()) || !Widget())
        return;
    Widget()->show();
    sub_->setVisible((Style() & WS_VISIBLE) != 0);
    FollowGeometry();
}

void DocumentWindowPeer::FollowGeometry()
{
    if (!sub_)
        return WindowPeer::FollowGeometry();
    QWidget* content = sub_->widget();
    if (!IsWindow(Window()) || !area_ || !content)
        return;
    area_->Follow();
    const QPoint areaOrigin = area_->geometry().topLeft();
    const RECT rect = WindowPlaceOf(Window());
    const QRect model(rect.left - areaOrigin.x(), rect.top - areaOrigin.y(), rect.right - rect.left, rect.bottom - rect.top);
    const QMargins frame = sub_->contentsMargins();
    const QRect inner(sub_->geometry().topLeft() + content->geometry().topLeft(), content->size());
    if (sub_->isVisible() && inner == model)
        return; // the model took the client part it was given
    // The outside of the sub-window takes the model's place, kept inside the area.
    const QSize room = area_->viewport()->size();
    QRect outer = model;
    outer.setWidth(std::clamp(outer.width(), sub_->minimumSizeHint().width(), std::max(room.width(), 1)));
    outer.setHeight(std::clamp(outer.height(), frame.top() + frame.bottom() + 1, std::max(room.height(), 1)));
    outer.moveLeft(std::clamp(outer.left(), 0, std::max(0, room.width() - outer.width())));
    outer.moveTop(std::clamp(outer.top(), 0, std::max(0, room.height() - outer.height())));
    sub_->setGeometry(outer);
}

void FollowDocumentAreas()
{
    // An area is a child of a frame's client widget, itself a child of the frame's window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* client = top->findChild<QWidget*>(QString::fromLatin1(kClientName), Qt::FindDirectChildrenOnly))
            for (DocumentArea* area : client->findChildren<DocumentArea*>(Qt::FindDirectChildrenOnly))
                area->Follow();
}
