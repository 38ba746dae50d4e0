#pragma once
// The bars of a frame window: CStatusBar (panes of text along the bottom) and CToolBar
// (buttons from a tool bar resource along the top). The model draws neither; they are child
// windows of the frame that keep their panes, styles and resource.

#include <string>
#include <vector>

#include "host/win/Wnd.h"

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// Bar styles (CBRS_*) and tool bar control styles (TBSTYLE_*).
constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x4000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0080;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | 0x0200;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// The status bar's standard panes.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return barStyle_; }
    void SetBarStyle(DWORD style) { barStyle_ = style; }
    // Docking on the given sides (CBRS_ALIGN_*).
    void EnableDocking(DWORD sides) { dockingSides_ = sides; }
    DWORD GetDockingSides() const { return dockingSides_; }

protected:
    DWORD barStyle_ = 0;
    DWORD dockingSides_ = 0;
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    using CWnd::Create;
    // One pane per id, all empty.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(panes_.size()); }
    UINT GetItemID(int index) const;
    // FALSE for a pane that does not exist.
    BOOL SetPaneText(int index, const char* text);
    std::string GetPaneText(int index) const;

private:
    struct Pane {
        UINT id = 0;
        std::string text;
    };
    std::vector<Pane> panes_;
};

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  UINT id = AFX_IDW_TOOLBAR);
    // The buttons of the tool bar resource; FALSE without a window.
    BOOL LoadToolBar(UINT resourceId);
    UINT GetResourceId() const { return resourceId_; }
    DWORD GetControlStyle() const { return controlStyle_; }
    bool IsDocked() const { return docked_; }
    void SetDocked(bool docked) { docked_ = docked; }

private:
    UINT resourceId_ = 0;
    DWORD controlStyle_ = 0;
    bool docked_ = false;
};
