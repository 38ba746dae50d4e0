#pragma once
// The peer of a status bar (CStatusBar): a row of sunken panes at the bar's place, the first
// taking what the others leave, each showing the model's pane text (the prompts of menu items
// and tool bar buttons, the program's messages, "CAP", "NUM", "SCRL").

#include "host/win/WinTypes.h"

#include <QFrame>

#include <vector>

class QLabel;

class StatusBarPeer : public QFrame {
public:
    StatusBarPeer(HWND bar, QWidget* parent);
    void Refresh();

private:
    HWND bar_;
    std::vector<QLabel*> panes_;
};
