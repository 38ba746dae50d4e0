#pragma once
// The peer of a tool bar (CToolBar): a QToolBar (ToolBarWidget) at the bar's place with one button per button
// of the model, its picture cut from the bar's picture strip (or the command's tool tip as
// its text when the program has no pictures), the tool tip of its command, and the enabled
// and checked state the model keeps (brought up to date by the frame whenever the program
// is idle). A click is the user's click on the model's button (UserClickToolBarButton); the
// mouse over a button shows its prompt in the frame's status bar.

#include "host/qt/Peer.h"
#include "host/win/WinTypes.h"

#include <QToolBar>

#include <vector>

class ToolBarWidget : public QToolBar {
public:
    ToolBarWidget(HWND bar, QWidget* parent);
    // The buttons again when the model's changed in number, else their states.
    void Refresh();

protected:
    void leaveEvent(QEvent* event) override;

private:
    void Rebuild();

    HWND bar_;
    std::vector<QAction*> actions_; // one per model button; null for a separator
};

class ToolBarPeer : public WidgetPeer<ToolBarWidget> {
public:
    ToolBarPeer(HWND window, QWidget* parent);

protected:
    void FollowState() override;
    // The model paints nothing of its bars: they are the desktop's.
    QPalette BasePalette() const override { return DesktopPalette(); }
};
