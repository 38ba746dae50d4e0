#include "host/qt/WindowPeers.h"

#include "host/qt/MenuBarPeer.h"
#include "host/qt/PeerInput.h"
#include "host/qt/WindowPlacement.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/UserInput.h"
#include "host/win/WinGdi.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QRegion>

#include <algorithm>

WindowPeer::WindowPeer(HWND window, QWidget* parent) : Peer(window, new QWidget(parent)) {}

PeerColours DialogPeer::AskColours() const
{
    PeerColours colours;
    CDC dc;
    colours.background = FromColorRef(BrushColour(GetDialogBackground(Window(), dc.GetSafeHdc())));
    // The text that lies on the dialog's own ground (the tab strip's tabs, a group box's
    // title) in the colour that goes with it.
    colours.text = FromColorRef(dc.GetTextColor());
    return colours;
}

namespace {
// The border's width in pixels: a thin line, as a dialog frame without a caption shows.
constexpr int kBorderWidth = 1;

bool HasFrame(DWORD style) { return (style & (DS_MODALFRAME | WS_DLGFRAME | WS_BORDER | WS_THICKFRAME)) != 0; }
} // namespace

void CaptionlessDialogPeer::Attach(QWidget*)
{
    QWidget& widget = *Widget();
    // No caption: no title text, no buttons, nothing of the desktop's around the window.
    widget.setWindowFlags(widget.windowFlags() | Qt::FramelessWindowHint);
    client_ = new QWidget(&widget);
    client_->setObjectName(QString::fromLatin1(kClientName));
    client_->show();
    if (!HasFrame(Style()))
        return;
    // The border lies around the client area, as a frame does; the desktop's place of the
    // window is the model's without it (WindowPlacement.h).
    widget.setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    border_ = new QWidget(&widget);
    border_->setAutoFillBackground(true);
    QPalette palette = border_->palette();
    palette.setColor(QPalette::Window, FromColorRef(GetSysColor(COLOR_WINDOWFRAME)));
    border_->setPalette(palette);
    border_->show();
}

QWidget* CaptionlessDialogPeer::Client() const { return client_ ? client_.data() : Widget(); }

void CaptionlessDialogPeer::FollowGeometry()
{
    if (!client_)
        return Peer::FollowGeometry();
    if (!IsWindow(Window()) || !Widget())
        return;
    const RECT rect = WindowPlaceOf(Window());
    const QRect inside(0, 0, std::max<int>(0, rect.right - rect.left), std::max<int>(0, rect.bottom - rect.top));
    const QMargins border = Widget()->contentsMargins();
    const QRect outside = inside.marginsAdded(border);
    Place(outside.translated(rect.left, rect.top));
    client_->setGeometry(inside.translated(border.left(), border.top()));
    if (!border_)
        return;
    // The ring around the client area: it paints and takes presses there only.
    border_->setGeometry(QRect(QPoint(0, 0), outside.size()));
    border_->setMask(QRegion(border_->rect()).subtracted(QRegion(client_->geometry())));
}

bool CaptionlessDialogPeer::Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice)
{
    if (!border_ || watched != border_.data())
        return Peer::Press(watched, position, modifiers, twice);
    const QPoint at = border_->mapToGlobal(position.toPoint());
    UserPressFrame(Window(), POINT{at.x(), at.y()}, modifiers);
    return true;
}

QWidget* FramePeer::Client() const { return client_ ? client_.data() : Widget(); }

void FramePeer::Attach(QWidget*)
{
    client_ = MakeFrameClient(Window(), *Widget());
    client_->setPalette(ModelPalette());
}

// The frame's own widget holds the menu bar, which the desktop paints; the model's windows
// lie in the client widget, which has the model's colours.
QPalette FramePeer::BasePalette() const { return QPalette(); }

void FramePeer::FollowGeometry()
{
    if (!client_)
        return Peer::FollowGeometry();
    if (!IsWindow(Window()) || !Widget())
        return;
    PlaceFrame(*Widget(), *client_, WindowPlaceOf(Window()));
    if (Placement())
        Placement()->Placed();
}

void FramePeer::FollowMenu()
{
    if (Widget() && client_)
        FollowFrameMenu(*Widget(), *client_);
    Peer::FollowMenu();
}
