#pragma once
// The document windows of a main window (CMDIChildWnd inside a CMDIFrameWnd): the main
// window's area for them (GetMDIClientArea: its client area without the shown bars) is a
// QMdiArea, and each document window's widget sits in a sub-window captioned with the
// window's text and its icon. The sub-window's frame and caption are the non-client area that the model
// does not have: the model's rectangle of a document window is the client part of its
// sub-window. When the model places a document window, the sub-window's outside takes that
// place (kept inside the area) and the model is given the client part back, so that the
// frame's panes are laid out for what shows. Activation follows the model's active document
// window, which is raised: Qt's own activation of another sub-window is undone, and a
// person's click on a sub-window (its contents, frame or caption) activates it in the model
// (UserActivateWindow); the close button is WM_CLOSE (UserCloseWindow).

#include "host/qt/WindowPeers.h"

class DocumentArea;
class QMdiSubWindow;

class DocumentWindowPeer : public WindowPeer {
public:
    // `parent`: the main window's client widget.
    DocumentWindowPeer(HWND window, QWidget* parent);
    ~DocumentWindowPeer() override;
    // The sub-window after the model's rectangle of the document window.
    void FollowGeometry() override;
    void FollowVisibility() override;

protected:
    // Puts the widget into a sub-window of the main window's area (made the first time).
    void Attach(QWidget* parent) override;
    // The sub-window's caption.
    void ShowText(const QString& text) override;
    // The caption's picture: the window's icon, when it has one.
    void FollowState() override;

private:
    QPointer<QMdiSubWindow> sub_;
    QPointer<DocumentArea> area_;
};

// The areas of every main window take their place, and their active sub-window the model's.
void FollowDocumentAreas();
