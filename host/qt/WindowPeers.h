#pragma once
// The peers of windows that are no control: a plain window (a view, a splitter, a page's
// host: a QWidget), a dialog or property page (class "#32770": the background the dialog
// answers for itself) and a top-level frame (CFrameWnd: its menu bar over a client widget
// where the peers of its children go, MenuBarPeer.h).

#include "host/qt/Peer.h"

class WindowPeer : public Peer {
public:
    WindowPeer(HWND window, QWidget* parent);
};

class DialogPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    // WM_CTLCOLORDLG, GetDialogBackground.
    PeerColours AskColours() const override;
};

class FramePeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    QWidget* Client() const override;
    void FollowGeometry() override;
    void FollowMenu() override;

protected:
    void Attach(QWidget* parent) override;

private:
    QPointer<QWidget> client_;
};
