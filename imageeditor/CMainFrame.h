#pragma once
// The editor's main window: the menu of resource 128 while no document is open.

#include <string>

#include "host/win/FrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
public:
    enum : UINT { IDR_MAINFRAME = 128 };

    // The text of the status bar's first pane, when the status bar exists.
    void SetStatusText(const std::string& text);
    const std::string& GetStatusText() const { return statusText_; }

private:
    std::string statusText_;
};
