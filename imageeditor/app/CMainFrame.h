#pragma once
// The editor's main window: the menu of resource 128 while no document is open, a tool bar
// along the top, a status bar with the text, caps, num and scroll lock panes along the
// bottom, and the help commands, which open the compiled help file.

#include <memory>
#include <string>

#include "host/win/ControlBars.h"
#include "host/win/FrameWnd.h"

// The tool bar that paints its own frame area (border, background, gripper). The model has
// no frame area to paint, so it is the plain tool bar here.
class CFixedMfcToolBar : public CToolBar {
};

class CMainFrame : public CMDIFrameWnd {
public:
    enum : UINT {
        IDR_MAINFRAME = 128,
        ID_HELP_SCRIPTING = 408,
        ID_HELP_SEARCH = 409,
        ID_HELP_CONTENTS = 410,
        ID_HELP_INDEX = 57666,
        ID_FILE_SAVE = 57603,
        ID_EDIT_COPY = 57634,
        ID_EDIT_CUT = 57635,
        ID_EDIT_PASTE = 57637,
    };

    // The text of the status bar's first pane, when the status bar exists.
    void SetStatusText(const std::string& text);

    // Opens the help file (the help folder followed by "\zul.chm") at its contents (410,
    // F1), the scripting topic (408), its index (57666) or its search page (409); tells the
    // user when there is no help folder or no help file.
    void ShowHelp(UINT command);
    // The registry's "HelpPath"; without it, the folder FindHelpFolder gives for the
    // program's own folder; empty when neither can be had.
    static std::string GetHelpFolder();
    // The program's folder when it holds "zul.chm", else ../share/display-kit beside it
    // when that holds it, else the program's folder (where the help file is then missing).
    static std::string FindHelpFolder(const std::string& programFolder);

    CFixedMfcToolBar& GetToolBar() { return toolBar_; }
    CStatusBar& GetStatusBar() { return statusBar_; }

protected:
    // The tool bar and the status bar; a failure ends the creation.
    int OnCreate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

public:
    // Save and the editing commands are disabled while no document window is active.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;

private:
    CFixedMfcToolBar toolBar_;
    CStatusBar statusBar_;
};
