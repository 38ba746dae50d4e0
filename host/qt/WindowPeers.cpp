#include "host/qt/WindowPeers.h"

#include "host/qt/MenuBarPeer.h"
#include "host/qt/WindowPlacement.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

WindowPeer::WindowPeer(HWND window, QWidget* parent) : Peer(window, new QWidget(parent)) {}

PeerColours DialogPeer::AskColours() const
{
    PeerColours colours;
    CDC dc;
    colours.background = FromColorRef(BrushColour(GetDialogBackground(Window(), dc.GetSafeHdc())));
    return colours;
}

QWidget* FramePeer::Client() const { return client_ ? client_.data() : Widget(); }

void FramePeer::Attach(QWidget*) { client_ = MakeFrameClient(Window(), *Widget()); }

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
