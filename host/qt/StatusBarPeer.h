#pragma once
// The peer of a status bar (CStatusBar): a row (StatusBarWidget) of sunken panes at the bar's place, the first
// taking what the others leave, each showing the model's pane text (the prompts of menu items
// and tool bar buttons, the program's messages, "CAP", "NUM", "SCRL").

#include "host/qt/Peer.h"
#include "host/win/WinTypes.h"

#include <QFrame>

#include <vector>

class QLabel;

class StatusBarWidget : public QFrame {
public:
    StatusBarWidget(HWND bar, QWidget* parent);
    void Refresh();

private:
    HWND bar_;
    std::vector<QLabel*> panes_;
};

class StatusBarPeer : public WidgetPeer<StatusBarWidget> {
public:
    StatusBarPeer(HWND window, QWidget* parent);

protected:
    void FollowState() override;
    // The model paints nothing of its bars: they are the desktop's.
    QPalette BasePalette() const override { return DesktopPalette(); }
};
