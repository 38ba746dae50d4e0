#pragma once
// Menus: a menu is a list of items, each a command (text and id), a separator or a popup
// (text and a menu of its own), with an enabled and a checked state. A frame's menu bar is
// the menu set on its window (SetMenu); a display driver reads it from there (GetMenu) and
// hears of each change as WindowChange::Menu of that window (DrawMenuBar).
//
// A menu resource (type RT_MENU) is text, one item a line:
//   POPUP "&File"            a popup; its items follow up to the matching END
//   ITEM "&Open...\tCtrl+O" 57601 [GRAYED] [CHECKED]
//   SEPARATOR
//   END
// Texts stand in double quotes with the escapes \" \\ \t; '#' at the start of a line makes
// it a comment. The shown text is the part before the tab; after it stands the key.

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_STRING = 0x0000;

// Sent to the frame before a popup of its menu opens (wParam: the popup's HMENU, lParam:
// its position); the framework sets each item's state there.
constexpr UINT WM_INITMENUPOPUP = 0x0117;

struct MenuItem {
    std::string text;
    UINT id = 0;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    // A popup's own items; null for a command or a separator.
    std::unique_ptr<HMENU__> popup;

    bool IsPopup() const { return popup != nullptr; }
};

struct HMENU__ {
    std::vector<MenuItem> items;
};

class MenuResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a menu resource's text; throws MenuResourceError naming the line it cannot read.
std::unique_ptr<HMENU__> ParseMenuResource(std::string_view text);

// The shown text of an item without its key and without the ampersands that mark the
// mnemonic ("&&" stands for one ampersand): "&Open...\tCtrl+O" -> "Open...".
std::string MenuItemPlainText(const std::string& text);
// Whether a component of a menu path names the item: its text before the tab, with or
// without its ampersands.
bool MenuTextMatches(const std::string& itemText, const std::string& component);
// The command item with this id anywhere in the menu, and the popup that holds it.
MenuItem* FindMenuCommand(HMENU menu, UINT id, HMENU* popupOut = nullptr);

// The platform's calls. A menu made by LoadMenu belongs to the caller until DestroyMenu
// (CMenu does both).
HMENU LoadMenu(HINSTANCE module, const char* name);
BOOL DestroyMenu(HMENU menu);
HMENU GetMenu(HWND window);
// Shows the menu as the window's menu bar (null: none); the window does not own it.
BOOL SetMenu(HWND window, HMENU menu);
// Tells the display driver that the window's menu bar changed.
BOOL DrawMenuBar(HWND window);
// The previous state (MF_CHECKED/MF_UNCHECKED), or (DWORD)-1 for no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);

// A menu object that owns its menu.
class CMenu {
public:
    CMenu() = default;
    ~CMenu() { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // The menu resource of the program (FALSE when it has none or cannot be read).
    BOOL LoadMenu(UINT resourceId);
    BOOL DestroyMenu();
};
