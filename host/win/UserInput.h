#pragma once
// The simulated user's hands: what a user does with the mouse and the keyboard, turned
// into the messages that a window would get. Each answers false when the user cannot do it
// (the window is hidden or disabled, the item does not exist); nothing is sent then.
// Modifiers are MK_CONTROL and MK_SHIFT (and MK_ALT for a key); they are held down
// (GetKeyState) while the action runs.

#include "host/win/WinTypes.h"

#include <span>
#include <string>
#include <string_view>

// Mouse down and up in the middle of the window (a static without SS_NOTIFY lets the click
// through to its parent).
bool UserClick(HWND window, UINT modifiers = 0);
bool UserDoubleClick(HWND window, UINT modifiers = 0);
// The same at a point of the window's client area (a person's mouse).
bool UserClickAt(HWND window, POINT point, UINT modifiers = 0, bool twice = false);
bool UserMoveMouse(HWND window, UINT modifiers = 0);
// Mouse down and up on the border of a top-level window, outside its client area, at this
// point of the screen: WM_NCLBUTTONDOWN and WM_NCLBUTTONUP with HTBORDER.
bool UserPressFrame(HWND window, POINT screenPoint, UINT modifiers = 0);
// A person's mouse over a point of the window's client area (it must be visible and
// enabled). Every move of the mouse to another window first sends WM_MOUSELEAVE to the one
// it was over (the windows above that one see it first, as they see the moves).
bool UserMoveMouseAt(HWND window, POINT point, UINT modifiers = 0);
// The mouse leaves the window for a place that shows none of the model's windows:
// WM_MOUSELEAVE when it was over the window.
void UserMouseLeave(HWND window);
// Gives the window the focus and types the text (a line break types Enter); with
// replaceAll the window's whole text is selected first, so the text replaces it.
bool UserTypeText(HWND window, std::string_view text, bool replaceAll);
// Opens the combo box (or clicks the list box or the tab strip) and picks item `index`.
bool UserPickItem(HWND window, int index);
// Presses a key on the window with the focus. Inside a dialog, Tab, Enter and Escape go
// to the dialog manager unless the control asks for them (WM_GETDLGCODE): Tab moves the
// focus along the tab order (Shift: backwards, with wrap), Enter presses the default
// button, Escape presses Cancel (of the outermost dialog: in a property sheet the sheet's,
// never a page's own button of id 2). With MK_ALT the key is WM_SYSKEYDOWN (KF_ALTDOWN set)
// and WM_SYSKEYUP, and types no character; the dialog manager leaves it alone.
bool UserPressKey(UINT virtualKey, UINT modifiers = 0);
// Clicks the close button of the top-level window (it must be enabled): WM_CLOSE.
bool UserCloseWindow(HWND window);
// Drags the frame of a top-level window to this screen rectangle (its edges to resize it):
// the window takes it and gets WM_SIZE and WM_MOVE, as a window manager's moves and resizes
// reach it. A window disabled under a modal dialog is moved too (the desktop did it).
bool UserMoveWindow(HWND window, const RECT& rect);
// Brings the window's top-level window to the front: it becomes the active one (it must be
// enabled; a window disabled under a modal dialog stays behind it).
bool UserActivateWindow(HWND window);

// What became of a menu choice or a tool bar click.
enum class MenuChoice {
    Chosen,        // the command was sent (posted to the window)
    NoMenu,        // the window has no menu bar (or no tool bar)
    NotReachable,  // the window is hidden or disabled
    NoSuchItem,    // no item has this path (or no button this command)
    Disabled,      // the item or button is disabled
};
// Opens the popups along the path (each is brought up to date by its window first,
// WM_INITMENUPOPUP) and chooses the command item at its end: "&File/&Open..." or
// "File/Open..." (see MenuTextMatches); a command whose text holds a '/' is named by the
// whole rest of the path ("&Window/&1 a.dat/a.zsf"). The command is posted to `window` as
// WM_COMMAND.
MenuChoice UserChooseMenuItem(HWND window, const std::string& path);
// The item at the end of the path after its popups were brought up to date, or null.
struct MenuItem;
MenuItem* UserOpenMenuPath(HWND window, const std::string& path);
// The same by the items' positions from the menu bar down, as a person's mouse reaches them
// on the shown menus (texts may repeat or hold a '/'): each menu on the way is brought up to
// date first. UserOpenMenuAt gives the item at the end (a popup too: its own items are then
// brought up to date), or null.
MenuItem* UserOpenMenuAt(HWND window, std::span<const int> positions);
MenuChoice UserChooseMenuItemAt(HWND window, std::span<const int> positions);
// Clicks the button of the command on a tool bar of the frame `window`.
MenuChoice UserClickToolBarButton(HWND window, UINT id);
// Picks a tree item by the path of item texts from the top, components split at '/' (an
// exact text first, then one that differs only in letter case): clicks the expand button of
// each collapsed item on the way, then clicks the item. False when no item has the path or
// the tree cannot be reached.
bool UserPickTreeItem(HWND tree, const std::string& path);
// Clicks a cell of the grid (rows and columns counted from 0, fixed ones included), scrolling
// it into view first. False for a fixed cell, a cell outside the grid or a grid that cannot
// be reached.
bool UserPickGridCell(HWND grid, long row, long col);
