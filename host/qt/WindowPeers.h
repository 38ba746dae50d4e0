#pragma once
// The peers of windows that are no control: a plain window (a view, a splitter, a page's
// host: a QWidget), a dialog or property page (class "#32770": the background the dialog
// answers for itself), a top-level dialog without a caption (its own thin border) and a
// top-level frame (CFrameWnd: its menu bar over a client widget where the peers of its
// children go, MenuBarPeer.h; the bar in the desktop's colours, the client in the model's).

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

// A top-level dialog without a caption (a splash, an About box): the desktop gives it no
// title bar and no buttons, and the peer draws the thin border its frame style asks for
// (DS_MODALFRAME, WS_DLGFRAME, WS_BORDER, WS_THICKFRAME) around the model's rectangle, which
// is the client area inside it (the children's peers go into a client widget); a press on
// that border is a press on the window's frame (UserPressFrame).
class CaptionlessDialogPeer : public DialogPeer {
public:
    using DialogPeer::DialogPeer;
    QWidget* Client() const override;
    void FollowGeometry() override;
    bool Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice) override;

protected:
    void Attach(QWidget* parent) override;

private:
    QPointer<QWidget> client_;
    QPointer<QWidget> border_;
};

class FramePeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    QWidget* Client() const override;
    void FollowGeometry() override;
    void FollowMenu() override;

protected:
    void Attach(QWidget* parent) override;
    QPalette BasePalette() const override;

private:
    QPointer<QWidget> client_;
};
