#pragma once
// The bars of a frame window: CStatusBar (panes of text along the bottom) and CToolBar
// (buttons from a tool bar resource along the top). The model draws neither; they are child
// windows of the frame that keep their panes, buttons, styles and resource, which a display
// driver reads; it hears of every change as WindowChange::Bar of the bar's window.
//
// A tool bar resource (type RT_TOOLBAR, text) lists the buttons left to right, one a line:
//   SIZE 16 15        the size of one button's picture
//   BUTTON 57601      a button of that command; its picture is the next one of the strip
//   SEPARATOR
// The pictures are the bitmap resource of the same id: a strip of the buttons' pictures,
// left to right. A button's tool tip and status-bar prompt are the string resource of its
// command: "prompt\ntool tip".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/win/CmdUI.h"
#include "host/win/Module.h"
#include "host/win/Wnd.h"

inline const char* const RT_TOOLBAR = MAKEINTRESOURCE(241);

class CFrameWnd;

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
// The toggle keys whose state the indicators show.
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;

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
    // The key-lock panes (caps, num and scroll lock) show "CAP", "NUM" and "SCRL" while their
    // key is toggled on, and nothing while it is off.
    void UpdateIndicators();

private:
    struct Pane {
        UINT id = 0;
        std::string text;
    };
    std::vector<Pane> panes_;
};

struct ToolBarButton {
    UINT id = 0;           // the command; 0 for a separator
    bool separator = false;
    int image = -1;        // the picture's place in the strip; -1 for a separator
    bool enabled = true;
    bool checked = false;
};

class ToolBarResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ToolBarResource {
    SIZE imageSize{16, 15};
    std::vector<ToolBarButton> buttons;
};
// Reads a tool bar resource's text; throws ToolBarResourceError naming the line.
ToolBarResource ParseToolBarResource(std::string_view text);

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  UINT id = AFX_IDW_TOOLBAR);
    // The buttons of the tool bar resource and its picture strip; FALSE without a window or
    // without a readable resource.
    BOOL LoadToolBar(UINT resourceId);
    const std::vector<ToolBarButton>& GetButtons() const { return buttons_; }
    int GetCount() const { return static_cast<int>(buttons_.size()); }
    // The index of the button of the command, or -1.
    int CommandToIndex(UINT id) const;
    SIZE GetImageSize() const { return imageSize_; }
    // The picture strip (the bitmap resource's bytes; empty when the program has none).
    const std::vector<std::uint8_t>& GetBitmap() const { return bitmap_; }
    // The tool tip of the button's command: its string resource after the line break.
    std::string GetToolTipText(int index) const;
    // Asks the owners of the buttons' commands (through the frame) for their state.
    void UpdateButtons(CFrameWnd& target);
    // What the user does: the mouse over a button shows its prompt in the frame's status bar
    // (index -1: the mouse left the bar); a click on an enabled button sends its command to
    // the frame. FALSE for a separator, a disabled button or no such button.
    BOOL HoverButton(int index);
    BOOL ClickButton(int index);
    UINT GetResourceId() const { return resourceId_; }
    DWORD GetControlStyle() const { return controlStyle_; }
    bool IsDocked() const { return docked_; }
    void SetDocked(bool docked) { docked_ = docked; }

private:
    UINT resourceId_ = 0;
    DWORD controlStyle_ = 0;
    bool docked_ = false;
    SIZE imageSize_{16, 15};
    std::vector<ToolBarButton> buttons_;
    std::vector<std::uint8_t> bitmap_;
};

// The tool bar or status bar that the window is (its program's object), or null.
CToolBar* ToolBarOf(HWND window);
CStatusBar* StatusBarOf(HWND window);
