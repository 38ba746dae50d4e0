#pragma once
// Command updates: before a menu popup opens, and when the program is idle for its tool
// bars, the frame asks the command's owners whether each command is enabled and checked.
// The request travels the same route as the command itself (active view, its document, the
// document's frame, the main frame, the application); the first owner that answers for the
// command (OnCmdUpdate returning TRUE) decides. A command that no owner answers for keeps
// its item's state.

#include "host/win/WinTypes.h"

#include <optional>
#include <string>

struct HMENU__;

// Sent to a frame (and by it to its bars) while the program is idle: bring the bars' buttons
// and panes up to date.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
// Sent to a frame: show the prompt of command wParam in the status bar (the idle message
// for AFX_IDS_IDLEMESSAGE).
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

class CCmdUI {
public:
    explicit CCmdUI(UINT id, HMENU__* menu = nullptr, UINT index = 0) : m_nID(id), m_pMenu(menu), m_nIndex(index) {}

    UINT m_nID;
    // The menu and position of the item being updated (null for a tool bar button).
    HMENU__* m_pMenu;
    UINT m_nIndex;

    void Enable(BOOL on = TRUE) { enabled_ = on != FALSE; }
    void SetCheck(int check = 1) { checked_ = check != 0; }
    void SetText(const char* text) { text_ = text ? text : ""; }

    // What the owner said (nothing where it said nothing).
    const std::optional<bool>& Enabled() const { return enabled_; }
    const std::optional<bool>& Checked() const { return checked_; }
    const std::optional<std::string>& Text() const { return text_; }

private:
    std::optional<bool> enabled_;
    std::optional<bool> checked_;
    std::optional<std::string> text_;
};
