/*
 * Plays the user's steps against the window model: clicks, mouse moves, key presses, typed text,
 * menu and toolbar choices, and picks in lists, trees and grids. Each step becomes the messages
 * the window system would send, sent with SendMessage except menu commands, which are posted.
 * Mouse steps in a client area go through MoveMouseTo, so the window under the mouse and its
 * ancestors see move and leave in order. Key presses pass PreTranslate, then the dialog manager,
 * before reaching the focus. Many entry points first check that the window is visible and enabled
 * up its parent chain, and return false otherwise.
 */
#include "host/win/UserInput.h"

#include "base/AsciiCase.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/ControlBars.h"
#include "host/win/FlexGrid.h"
#include "host/win/FrameWnd.h"
#include "host/win/Menu.h"
#include "host/win/MessageBox.h"
#include "host/win/TabControl.h"
#include "host/win/TreeCtrl.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <algorithm>
#include <cstring>

namespace {
// Holds the modifier keys while an action runs.
class HeldModifiers {
public:
    // Sets the model's down state of Ctrl, Shift and Alt from the MK_CONTROL, MK_SHIFT and MK_ALT
    // bits, so handlers that ask the key state see the modifiers during the step; MK_SHIFT alone
    // holds Shift and releases Ctrl and Alt.
    explicit HeldModifiers(UINT modifiers) : modifiers_(modifiers)
    {
        Windows().SetKeyDown(VK_CONTROL, modifiers_ & MK_CONTROL);
        Windows().SetKeyDown(VK_SHIFT, modifiers_ & MK_SHIFT);
        Windows().SetKeyDown(VK_MENU, modifiers_ & MK_ALT);
    }
    // Releases all three keys at scope end, whatever their state was before the step.
    ~HeldModifiers()
    {
        Windows().SetKeyDown(VK_CONTROL, false);
        Windows().SetKeyDown(VK_SHIFT, false);
        Windows().SetKeyDown(VK_MENU, false);
    }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    UINT modifiers_;
};

// False for a handle the window model does not know; class names are compared without ASCII case.
bool IsClass(HWND window, const char* name)
{
    WindowState* state = Windows().Find(window);
    return state && CompareClass(state->windowClass->name, name);
}

// Reachable means visible, and enabled itself and in every parent up the WS_CHILD chain, the first
// window without WS_CHILD included; a disabled frame therefore makes all its controls unreachable.
bool Reachable(HWND window)
{
    if (!IsWindowVisible(window))
        return false;
    for (WindowState* s = Windows().Find(window); s; s = (s->style & WS_CHILD) ? Windows().Find(s->parent) : nullptr)
        if (!s->Enabled())
            return false;
    return true;
}

// A child Static without SS_NOTIFY passes the mouse to its parent, which gets the click or move
// instead; only one level is followed.
HWND MouseTarget(HWND window)
{
    WindowState* state = Windows().Find(window);
    if (state && CompareClass(state->windowClass->name, "Static") && !(state->style & SS_NOTIFY) &&
        (state->style & WS_CHILD))
        return state->parent;
    return window;
}

// The client area's centre as a mouse lParam; a 200 by 100 client area gives x 100, y 50.
LPARAM Middle(HWND window)
{
    RECT rect;
    GetClientRect(window, &rect);
    return MAKELPARAM(static_cast<WORD>(rect.right / 2), static_cast<WORD>(rect.bottom / 2));
}

// The nearest window of the dialog class going up through WS_CHILD parents, starting with the
// window itself; null when there is none.
HWND DialogOf(HWND window)
{
    for (WindowState* s = Windows().Find(window); s; s = (s->style & WS_CHILD) ? Windows().Find(s->parent) : nullptr)
        if (CompareClass(s->windowClass->name, kDialogClassName))
            return s->handle;
    return nullptr;
}

// The dialog that takes Escape: a dialog inside another one (a property sheet's page) leaves
// it to the outer one, so that the page's own button of id 2 is never pressed by it.
HWND CancellingDialog(HWND dialog)
{
    // Each step looks for a dialog above the current one; a page in a sheet gives the sheet, and
    // the walk stops at a top-level dialog or one with no dialog above it.
    for (WindowState* s = Windows().Find(dialog); s && (s->style & WS_CHILD);) {
        HWND outer = DialogOf(s->parent);
        if (!outer)
            break;
        dialog = outer;
        s = Windows().Find(outer);
    }
    return dialog;
}

// The character a key types before Shift and Ctrl are applied; digits and letters keep their codes
// (letters uppercase), and keys not listed give 0, so they send no WM_CHAR.
char CharOf(UINT key)
{
    switch (key) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    case VK_SPACE: return ' ';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    default: return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ? static_cast<char>(key) : 0;
    }
}

// The dialog manager's part of a key press; true when it took the key.
bool DialogKey(HWND dialog, HWND target, UINT key)
{
    // Only Tab, Return and Escape are the dialog manager's; every other key goes on to the focus.
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE)
        return false;
    if (key == VK_ESCAPE)
        dialog = CancellingDialog(dialog);
    MSG message{target, WM_KEYDOWN, key, 0, GetTickCount(), {}};
    // The dialog itself is not asked and its code counts as 0; a control that wants all keys, or
    // Tab when it wants tabs, keeps the key.
    LRESULT code = target != dialog ? SendMessage(target, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message)) : 0;
    if ((code & DLGC_WANTALLKEYS) || (key == VK_TAB && (code & DLGC_WANTTAB)))
        return false;
    if (key == VK_TAB) {
        // Through the controls of the outermost dialog that holds this one as a control
        // parent: from a property sheet's page on to the sheet's buttons and tab strip.
        const HWND root = Windows().TabRoot(dialog);
        // With Shift held the search goes backwards; when the focus is the root itself the search
        // starts from no control.
        HWND next = GetNextDlgTabItem(root, target == root ? nullptr : target, GetKeyState(VK_SHIFT) < 0);
        if (next) {
            SetFocus(next);
            // An edit reached by Tab has its whole text selected, so what the user types
            // replaces it (a proposed file name, a number) instead of being added to it.
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(next, EM_SETSEL, 0, -1);
        }
        // Tab counts as taken even when no next control was found.
        return true;
    }
    // Escape clicks IDCANCEL. Return clicks the focused push button's own id, otherwise the id
    // DM_GETDEFID reports with DC_HASDEFID, otherwise IDOK.
    int id = IDCANCEL;
    if (key == VK_RETURN) {
        id = IDOK;
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            id = GetDlgCtrlID(target);
        else if (LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0); HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID)
            id = LOWORD(static_cast<DWORD>(def));
    }
    // A disabled button only beeps and the key is still taken; when no control has that id,
    // WM_COMMAND is still sent, with a null button handle.
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return true;
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

// The message loop's look at a key press before it is dispatched: the windows from the
// target up to its top-level window may take it (a frame's accelerators).
bool PreTranslate(MSG& message)
{
    // The child flag and parent are read before PreTranslateMessage, which may destroy the window;
    // the walk ends at the first window without WS_CHILD, or returns false at an unknown or
    // destroying one.
    for (HWND window = message.hwnd; window;) {
        WindowState* state = Windows().Find(window);
        if (!state || state->destroying)
            return false;
        const bool child = (state->style & WS_CHILD) != 0;
        const HWND parent = state->parent;
        if (CWnd* object = Windows().ObjectOf(window); object && object->PreTranslateMessage(&message))
            return true;
        window = child ? parent : nullptr;
    }
    return false;
}

// The mouse leaves the window it was over: the windows above it see WM_MOUSELEAVE first
// (a view hides its tool tip there), then the window gets it.
void LeaveMouseWindow()
{
    // The mouse window is cleared before any message goes out, so a nested LeaveMouseWindow finds
    // none and sends no second leave.
    HWND left = Windows().MouseWindow();
    Windows().SetMouseWindow(nullptr);
    if (!left || !IsWindow(left))
        return;
    MSG message{left, WM_MOUSELEAVE, 0, 0, GetTickCount(), {}};
    // IsWindow is checked again because the pretranslating windows may have destroyed it.
    if (!PreTranslate(message) && IsWindow(left))
        SendMessage(left, WM_MOUSELEAVE, 0, 0);
}

// The mouse arrives at a point of the window (leaving the one it was over): the windows
// above it see the move first (a view shows its tool tips there), then the window gets it.
void MoveMouseTo(HWND window, UINT modifiers, LPARAM at)
{
    // Leave is sent only when the mouse was over another window; moves within the same window send
    // just WM_MOUSEMOVE.
    if (Windows().MouseWindow() != window)
        LeaveMouseWindow();
    Windows().SetMouseWindow(window);
    MSG message{window, WM_MOUSEMOVE, modifiers, at, GetTickCount(), {}};
    if (!PreTranslate(message) && IsWindow(window))
        SendMessage(window, WM_MOUSEMOVE, modifiers, at);
}

// Keys listed here also flip their toggle state in the window model when pressed.
bool IsToggleKey(UINT key) { return key == 0x14 || key == 0x90 || key == 0x91; }

// Moves the mouse to `point` of `window` (its middle when none) and clicks the left button
// there; `twice` follows the click with the second press of a double click.
bool ClickLeft(HWND window, UINT modifiers, bool twice, const POINT* point = nullptr)
{
    // An unreachable window gets no messages and the step reports false.
    if (!Reachable(window))
        return false;
    HeldModifiers held(modifiers);
    HWND target = MouseTarget(window);
    LPARAM at = Middle(target);
    // The given point is in the window's client coordinates; when MouseTarget redirected to the
    // parent it is mapped into the parent's. MAKELPARAM keeps 16 bits of each coordinate.
    if (point) {
        POINT inTarget = *point;
        if (target != window)
            MapWindowPoints(window, target, &inTarget, 1);
        at = MAKELPARAM(static_cast<WORD>(inTarget.x), static_cast<WORD>(inTarget.y));
    }
    MoveMouseTo(target, modifiers, at);
    SendMessage(target, WM_LBUTTONDOWN, modifiers | MK_LBUTTON, at);
    SendMessage(target, WM_LBUTTONUP, modifiers, at);
    // A double click is down, up, double-click, up, the order the real system sends.
    if (twice) {
        SendMessage(target, WM_LBUTTONDBLCLK, modifiers | MK_LBUTTON, at);
        SendMessage(target, WM_LBUTTONUP, modifiers, at);
    }
    return true;
}
} // namespace

bool CompareClass(const std::string& name, const char* wanted)
{
    return EqualsAsciiNoCase(name, wanted);
}

bool UserClick(HWND window, UINT modifiers) { return ClickLeft(window, modifiers, false); }

bool UserDoubleClick(HWND window, UINT modifiers) { return ClickLeft(window, modifiers, true); }

bool UserClickAt(HWND window, POINT point, UINT modifiers, bool twice)
{
    return ClickLeft(window, modifiers, twice, &point);
}

bool UserMoveMouse(HWND window, UINT modifiers)
{
    // Unlike a click, a move checks only visibility, so a disabled window still sees the mouse.
    if (!IsWindowVisible(window))
        return false;
    HeldModifiers held(modifiers);
    HWND target = MouseTarget(window);
    MoveMouseTo(target, modifiers, Middle(target));
    return true;
}

bool UserPressFrame(HWND window, POINT screenPoint, UINT modifiers)
{
    if (!Reachable(window))
        return false;
    HeldModifiers held(modifiers);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(screenPoint.x), static_cast<WORD>(screenPoint.y));
    // A press on the frame's border in screen coordinates; the release is skipped when the press
    // destroyed the window.
    SendMessage(window, WM_NCLBUTTONDOWN, HTBORDER, at);
    if (IsWindow(window))
        SendMessage(window, WM_NCLBUTTONUP, HTBORDER, at);
    return true;
}

bool UserMoveMouseAt(HWND window, POINT point, UINT modifiers)
{
    if (!Reachable(window))
        return false;
    HeldModifiers held(modifiers);
    HWND target = MouseTarget(window);
    if (target != window)
        MapWindowPoints(window, target, &point, 1);
    MoveMouseTo(target, modifiers, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    return true;
}

void UserMouseLeave(HWND window)
{
    // Acts only when the mouse is over this window's mouse target; another window under the mouse
    // is left as it is.
    if (window && Windows().MouseWindow() == MouseTarget(window))
        LeaveMouseWindow();
}

bool UserTypeText(HWND window, std::string_view text, bool replaceAll)
{
    if (!Reachable(window))
        return false;
    if (GetFocus() != window)
        SetFocus(window);
    // Only an Edit has its text selected first, so typing replaces it; other classes get the text
    // added.
    if (replaceAll && IsClass(window, "Edit"))
        SendMessage(window, EM_SETSEL, 0, -1);
    // A window destroyed midway stops the typing with false.
    for (char c : text) {
        if (!IsWindow(window))
            return false;
        // A newline becomes the full Return key: key down, '\r' and key up.
        if (c == '\n') {
            SendMessage(window, WM_KEYDOWN, VK_RETURN, 1);
            SendMessage(window, WM_CHAR, '\r', 1);
            SendMessage(window, WM_KEYUP, VK_RETURN, 1);
        } else {
            // Other characters are only a WM_CHAR; the unsigned char cast keeps bytes above 127
            // from turning negative.
            SendMessage(window, WM_CHAR, static_cast<unsigned char>(c), 1);
        }
    }
    return true;
}

bool UserPickItem(HWND window, int index)
{
    if (!Reachable(window))
        return false;
    // The index is checked against the control's own count; a combo box not yet dropped down is
    // clicked open, and a list box or tab strip is clicked first.
    if (IsClass(window, "ComboBox")) {
        if (index < 0 || index >= SendMessage(window, CB_GETCOUNT, 0, 0))
            return false;
        if (!SendMessage(window, CB_GETDROPPEDSTATE, 0, 0))
            UserClick(window);
    } else if (IsClass(window, "ListBox")) {
        if (index < 0 || index >= SendMessage(window, LB_GETCOUNT, 0, 0))
            return false;
        UserClick(window);
    } else if (IsClass(window, WC_TABCONTROL)) {
        if (index < 0 || index >= SendMessage(window, TCM_GETITEMCOUNT, 0, 0))
            return false;
        UserClick(window);
    } else {
        return false;
    }
    // The pick itself is WM_HOST_USERPICK with the index; a negative answer means the control
    // refused it.
    return IsWindow(window) && SendMessage(window, WM_HOST_USERPICK, static_cast<WPARAM>(index), 0) >= 0;
}

bool UserPressKey(UINT virtualKey, UINT modifiers)
{
    // With no focus the key goes to the modal window; no target at all, or a disabled one, gives
    // false.
    HWND target = GetFocus();
    if (!target)
        target = Windows().ModalWindow();
    if (!target || !IsWindowEnabled(target))
        return false;
    HeldModifiers held(modifiers);
    if (IsToggleKey(virtualKey))
        Windows().ToggleKey(virtualKey);
    if (modifiers & MK_ALT) {
        // With Alt held the key is a system key: no character, no dialog manager.
        const LPARAM flags = 1 | (static_cast<LPARAM>(KF_ALTDOWN) << 16);
        MSG message{target, WM_SYSKEYDOWN, virtualKey, flags, GetTickCount(), {}};
        if (PreTranslate(message))
            return true;
        SendMessage(target, WM_SYSKEYDOWN, virtualKey, flags);
        if (IsWindow(target))
            SendMessage(target, WM_SYSKEYUP, virtualKey, flags);
        return true;
    }
    // Order: pretranslate (accelerators), then the dialog manager, then key down, character and
    // key up; a stage that takes the key ends the step with true.
    MSG message{target, WM_KEYDOWN, virtualKey, 1, GetTickCount(), {}};
    if (PreTranslate(message))
        return true;
    if (HWND dialog = DialogOf(target); dialog && DialogKey(dialog, target, virtualKey))
        return true;
    SendMessage(target, WM_KEYDOWN, virtualKey, 1);
    // Without Ctrl or Shift a letter is lowercased ('A' gives 'a'), Shift alone keeps 'A', and
    // digits and the other characters stay the same with any modifiers.
    char c = CharOf(virtualKey);
    // With Ctrl a letter types its control character (Ctrl+C is 3).
    if ((modifiers & MK_CONTROL) && c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 1);
    else if (c && !(modifiers & MK_SHIFT) && c >= 'A' && c <= 'Z')
        c = AsciiLower(c);
    if (c && IsWindow(target))
        SendMessage(target, WM_CHAR, static_cast<unsigned char>(c), 1);
    if (IsWindow(target))
        SendMessage(target, WM_KEYUP, virtualKey, 1);
    // True once the key was sent, whether or not any window acted on it.
    return true;
}

bool UserCloseWindow(HWND window)
{
    WindowState* state = Windows().Find(window);
    // A child window has a close button only when it has a caption (a document window).
    const bool captioned = (state && (state->style & WS_CAPTION) == WS_CAPTION && (state->style & WS_SYSMENU));
    // WS_CAPTION is two bits and both are needed; a window whose state reports it not enabled is
    // refused too.
    if (!state || ((state->style & WS_CHILD) && !captioned) || !state->Enabled())
        return false;
    SendMessage(window, WM_CLOSE, 0, 0);
    return true;
}

bool UserMoveWindow(HWND window, const RECT& rect)
{
    WindowState* state = Windows().Find(window);
    // Top-level windows only; the rectangle's corners become position and size, so {10, 20, 110,
    // 220} gives 100 by 200 at (10, 20).
    if (!state || (state->style & WS_CHILD) || state->destroying)
        return false;
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool UserActivateWindow(HWND window)
{
    WindowState* state = Windows().Find(window);
    CMDIChildWnd* documentWindow = nullptr;
    // Climbs to the top-level window, keeping the first CMDIChildWnd met on the way, the one
    // nearest the given window.
    while (state && (state->style & WS_CHILD)) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(Windows().ObjectOf(state->handle)); child && !documentWindow)
            documentWindow = child;
        state = Windows().Find(state->parent);
    }
    if (!state || !state->Enabled())
        return false;
    SetActiveWindow(state->handle);
    // A click into a document window makes it the main window's active one.
    if (documentWindow)
        if (CMDIFrameWnd* frame = documentWindow->GetMDIFrame(); frame && frame->MDIGetActive() != documentWindow)
            frame->MDIActivate(documentWindow);
    return true;
}

MenuItem* UserOpenMenuPath(HWND window, const std::string& path)
{
    // The path is menu texts split at '/', matched with MenuTextMatches; "File/Save" finds File on
    // the menu bar, then Save in its popup. Each level gets WM_INITMENUPOPUP with its popup's
    // position in the level above, 0 for the bar.
    HMENU current = GetMenu(window);
    std::size_t from = 0;
    int position = 0;
    while (current) {
        SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(current), position);
        // The update may have rebuilt the popup; it is searched after it. A command whose
        // text holds a '/' (a document window's caption in the Window menu) is named by the
        // whole rest of the path.
        const std::string rest = path.substr(from);
        for (MenuItem& item : current->items)
            if (!item.separator && !item.IsPopup() && rest.find('/') != std::string::npos && MenuTextMatches(item.text, rest))
                return &item;
        const std::size_t slash = path.find('/', from);
        const std::string component = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        MenuItem* found = nullptr;
        for (std::size_t i = 0; i < current->items.size(); ++i) {
            MenuItem& item = current->items[i];
            if (!item.separator && MenuTextMatches(item.text, component)) {
                found = &item;
                position = static_cast<int>(i);
                break;
            }
        }
        if (!found)
            return nullptr;
        // The last component must be a command and an earlier one a popup; a path ending at a
        // popup or passing through a command finds nothing.
        if (slash == std::string::npos)
            return found->IsPopup() ? nullptr : found;
        if (!found->IsPopup())
            return nullptr;
        current = found->popup.get();
        from = slash + 1;
    }
    return nullptr;
}

namespace {
MenuChoice ChooseItem(HWND window, const MenuItem* item)
{
    if (!item || item->IsPopup())
        return MenuChoice::NoSuchItem;
    if (!item->enabled)
        return MenuChoice::Disabled;
    // Posted, not sent: the command runs when the message loop next takes it, after this returns.
    PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item->id), 0), 0);
    return MenuChoice::Chosen;
}
} // namespace

MenuChoice UserChooseMenuItem(HWND window, const std::string& path)
{
    if (!GetMenu(window))
        return MenuChoice::NoMenu;
    if (!Reachable(window))
        return MenuChoice::NotReachable;
    return ChooseItem(window, UserOpenMenuPath(window, path));
}

MenuItem* UserOpenMenuAt(HWND window, std::span<const int> positions)
{
    HMENU current = GetMenu(window);
    int shownAt = 0;
    // Positions index each level in turn; {0, 2} opens the bar's first popup and returns its third
    // item. An empty list, an index out of range, a separator, or a path going on past a command
    // gives null.
    for (std::size_t depth = 0; current && depth < positions.size(); ++depth) {
        SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(current), shownAt);
        const int position = positions[depth];
        if (position < 0 || position >= static_cast<int>(current->items.size()))
            return nullptr;
        MenuItem& item = current->items[static_cast<std::size_t>(position)];
        if (item.separator)
            return nullptr;
        if (depth + 1 == positions.size()) {
            // A final popup also gets its WM_INITMENUPOPUP, so its items' states are current for
            // the caller.
            if (item.IsPopup())
                SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.popup.get()), position);
            return &item;
        }
        current = item.popup.get();
        shownAt = position;
    }
    return nullptr;
}

MenuChoice UserChooseMenuItemAt(HWND window, std::span<const int> positions)
{
    if (!GetMenu(window))
        return MenuChoice::NoMenu;
    if (!Reachable(window))
        return MenuChoice::NotReachable;
    return ChooseItem(window, UserOpenMenuAt(window, positions));
}

MenuChoice UserClickToolBarButton(HWND window, UINT id)
{
    // The first toolbar among the window's children decides the answer; with none the step reports
    // NoMenu.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        auto* bar = dynamic_cast<CToolBar*>(Windows().ObjectOf(child));
        if (!bar)
            continue;
        if (!Reachable(child))
            return MenuChoice::NotReachable;
        // Updates the buttons' enabled states before the button is looked up and clicked.
        SendMessage(window, WM_IDLEUPDATECMDUI, TRUE, 0);
        const int index = bar->CommandToIndex(id);
        if (index < 0)
            return MenuChoice::NoSuchItem;
        // Hovered for the click and unhovered after, as the mouse passing over it would;
        // ClickButton's result tells Chosen from Disabled.
        bar->HoverButton(index);
        const bool clicked = bar->ClickButton(index);
        bar->HoverButton(-1);
        return clicked ? MenuChoice::Chosen : MenuChoice::Disabled;
    }
    return MenuChoice::NoMenu;
}

namespace {
bool SameText(const std::string& a, const std::string& b, bool ignoreCase)
{
    return ignoreCase ? EqualsAsciiNoCase(a, b) : a == b;
}

HTREEITEM FindTreeChild(HWND tree, HTREEITEM parent, const std::string& text)
{
    auto next = [tree](HTREEITEM item, UINT code) {
        return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    };
    // Exact text first over all siblings, then a second pass ignoring ASCII case, so an exact
    // match wins even after an earlier case-only one; a null parent searches the roots.
    for (bool ignoreCase : {false, true}) {
        HTREEITEM item = parent ? next(parent, TVGN_CHILD) : next(nullptr, TVGN_ROOT);
        for (; item; item = next(item, TVGN_NEXT)) {
            // Texts are read into 1024 bytes, so at most 1023 characters of an item's text are
            // compared.
            char buffer[1024] = {};
            TVITEM fields;
            fields.mask = TVIF_TEXT;
            fields.hItem = item;
            fields.pszText = buffer;
            fields.cchTextMax = static_cast<int>(sizeof buffer);
            SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&fields));
            if (SameText(buffer, text, ignoreCase))
                return item;
        }
    }
    return nullptr;
}

bool ClickAt(HWND window, int x, int y)
{
    // No modifiers are held and reachability is not checked here; the button up is skipped when
    // the press destroyed the window.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    MoveMouseTo(window, 0, at);
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(window))
        SendMessage(window, WM_LBUTTONUP, 0, at);
    return true;
}

// The item's row (the whole row, or from its text on), or false when it is not shown.
bool TreeRow(HWND tree, HTREEITEM item, bool textOnly, RECT& rect)
{
    // The item's handle goes into the rectangle's first bytes, where TVM_GETITEMRECT looks for it;
    // TRUE asks for the row from the text on.
    rect = TreeItemRectQuestion(item);
    return SendMessage(tree, TVM_GETITEMRECT, textOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(&rect)) != FALSE;
}
} // namespace

bool UserPickTreeItem(HWND tree, const std::string& path)
{
    // Path components name item texts from the roots down, split at '/'; "Src/Main" finds the root
    // Src, expands it by a click when collapsed, then picks its child Main.
    if (!Reachable(tree) || !IsClass(tree, CTreeCtrl::ClassName))
        return false;
    HTREEITEM item = nullptr;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        const std::string component = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        HTREEITEM parent = item;
        if (parent) {
            TVITEM fields;
            fields.mask = TVIF_STATE;
            fields.hItem = parent;
            SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&fields));
            RECT row;
            // A collapsed parent is expanded by a click Indent / 2 = 9 pixels left of its text and
            // RowHeight / 2 = 8 below its row's top, so text starting at x 40 is clicked at 31; a
            // parent not shown fails the pick.
            if (!(fields.state & TVIS_EXPANDED)) {
                if (!TreeRow(tree, parent, false, row))
                    return false;
                // The expand button stands just before the item's text.
                RECT text;
                TreeRow(tree, parent, true, text);
                ClickAt(tree, text.left - CTreeCtrl::Indent / 2, row.top + CTreeCtrl::RowHeight / 2);
            }
        }
        // The children are searched after the expanding click.
        item = FindTreeChild(tree, parent, component);
        if (!item)
            return false;
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    RECT text;
    // The final click lands 2 pixels into the item's text at mid-row, so the tree selects it as a
    // mouse selection.
    if (!TreeRow(tree, item, true, text))
        return false;
    return ClickAt(tree, text.left + 2, text.top + CTreeCtrl::RowHeight / 2);
}

bool UserPickGridCell(HWND grid, long row, long col)
{
    if (!Reachable(grid))
        return false;
    FlexGridControl* control = FlexGridOf(grid);
    // Fixed rows and columns cannot be picked, nor cells past the grid's counts.
    if (!control || row < control->FixedRows() || col < control->FixedCols() || row >= control->Rows() ||
        col >= control->Cols())
        return false;
    // Scrolls the cell into view, a line at a time, as the user does with the scroll bars.
    for (long guard = control->Rows(); guard > 0 && (control = FlexGridOf(grid)) && !control->RowIsVisible(row); --guard)
        SendMessage(grid, WM_VSCROLL, row < control->TopRow() ? SB_LINEUP : SB_LINEDOWN, 0);
    // The grid is fetched again each step because a scroll may replace it; each loop is bounded by
    // the row or column count, and the cell must be visible afterwards or the pick fails.
    for (long guard = control ? control->Cols() : 0; guard > 0 && (control = FlexGridOf(grid)) && !control->ColIsVisible(col); --guard)
        SendMessage(grid, WM_HSCROLL, col < control->LeftCol() ? SB_LINELEFT : SB_LINERIGHT, 0);
    control = FlexGridOf(grid);
    if (!control || !control->RowIsVisible(row) || !control->ColIsVisible(col))
        return false;
    // Cell positions are divided by 15 to give the click point; a column at 1500 with width 600
    // gives x = (1500 + 300) / 15 = 120.
    const long twips = 15;
    const int x = static_cast<int>((control->ColPos(col) + control->ColWidth(col) / 2) / twips);
    const int y = static_cast<int>((control->RowPos(row) + control->RowHeight(row) / 2) / twips);
    return ClickAt(grid, x, y);
}
