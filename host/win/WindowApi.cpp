/*
 * Implements the platform window calls on top of the WindowSystem model. Each call first looks up
 * the handle's WindowState with Find; a handle that names no window, or a call made from a thread
 * other than the model's owner, gets the call's failure value. Text, font and redraw state travel
 * as messages: SetWindowText and GetWindowText send WM_SETTEXT and WM_GETTEXT, and DefWindowProc
 * applies them to the state, so a class procedure sees them first. Positions are kept relative to
 * the parent, and ScreenOrigin sums them up the chain of child windows. Visible changes go to the
 * display driver through Changed, and repainting goes through Invalidate and Paint.
 */
#include "host/win/WindowApi.h"

#include "host/win/Dc.h"
#include "host/win/DisplayDriver.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <algorithm>
#include <cstring>

namespace {
WindowSystem& System() { return Windows(); }

// Adds the window's corner and then each ancestor's corner while the chain is made of child
// windows; the walk stops after the first window without WS_CHILD, whose rect is in screen terms.
// Example: a child at (10,5) in a top-level window at (100,200) has origin (110,205). A handle
// that names no window gives (0,0).
POINT ScreenOrigin(HWND window)
{
    POINT origin;
    WindowState* state = System().Find(window);
    while (state) {
        origin.x += state->rect.left;
        origin.y += state->rect.top;
        state = (state->style & WS_CHILD) ? System().Find(state->parent) : nullptr;
    }
    return origin;
}

// Tells the display driver which aspect of the window changed. The state has already been updated,
// so the driver reads the new value.
void Changed(HWND window, WindowChange change) { System().Driver().WindowChanged(window, change); }

// The default answer to a control's colour request: the brush of the system colour `ground`,
// with that colour and the text colour `text` in the request's device context.
LRESULT ControlColours(WPARAM dc, int ground, int text)
{
    // The wParam of a WM_CTLCOLOR message carries the device context. When it names no CDC, no
    // colours are set, but the brush is still returned.
    if (CDC* context = CDC::FromHandle(reinterpret_cast<HDC>(dc))) {
        context->SetTextColor(GetSysColor(text));
        context->SetBkColor(GetSysColor(ground));
    }
    return reinterpret_cast<LRESULT>(GetSysColorBrush(ground));
}
} // namespace

// Turns position and size into a rect in the parent's client coordinates; for example
// (10,20,30,40) gives {10,20,40,60}. The menu handle is read as the control id, which Create keeps
// only for WS_CHILD windows. No CWnd object is passed, so the class's wrapper stands in for the
// window.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, HINSTANCE, void* param)
{
    RECT rect{x, y, x + width, y + height};
    return System().Create(nullptr, exStyle, className, windowName, style, rect, parent,
                           static_cast<int>(reinterpret_cast<std::intptr_t>(idOrMenu)), param);
}

// Also TRUE for a window whose destruction is already running, because Destroy returns true at
// once in that case.
BOOL DestroyWindow(HWND window) { return System().Destroy(window) ? TRUE : FALSE; }

BOOL IsWindow(HWND window)
{
    WindowState* state = System().Find(window);
    // Stays TRUE during WM_DESTROY and WM_NCDESTROY, because the state leaves the table only at
    // the end of Destroy.
    return state && !state->destroyed ? TRUE : FALSE;
}

// A null name or procedure registers nothing. Registering a name again, in any letter case,
// replaces the earlier class. Each window of the class gets a plain CWnd wrapper, and Dispatch
// hands its messages to that wrapper.
void RegisterWindowClass(const char* name, WNDPROC proc)
{
    if (!name || !proc)
        return;
    System().RegisterClass(WindowClass{name, proc, [] { return std::make_unique<CWnd>(); }});
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return System().Send(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return System().Post(window, message, wParam, lParam) ? TRUE : FALSE;
}

// When no child has the id, GetDlgItem gives null and SendMessage answers 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

int DrainMessages() { return System().DrainMessages(); }

// A null name gives 0, as an empty name does inside RegisterMessage.
UINT RegisterWindowMessage(const char* name) { return name ? System().RegisterMessage(name) : 0; }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = System().Find(window);
    if (!state)
        return 0;
    switch (message) {
    case WM_SETTEXT:
        // A null lParam clears the text. The driver hears of the new text before the window is
        // marked for repainting.
        state->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        Changed(window, WindowChange::Text);
        System().Invalidate(window);
        return TRUE;
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // Leaves room for the terminating zero. Example: text "Hello" with wParam 4 copies "Hel",
        // writes the zero in the fourth byte and returns 3.
        std::size_t copied = std::min<std::size_t>(state->text.size(), wParam - 1);
        std::memcpy(buffer, state->text.data(), copied);
        buffer[copied] = '\0';
        return static_cast<LRESULT>(copied);
    }
    // The length excludes the terminating zero, so a caller's buffer needs one more byte.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state->text.size());
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        Changed(window, WindowChange::Font);
        // The low word of lParam is the redraw flag; the window is repainted only when it is
        // nonzero.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            System().Invalidate(window);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
    case WM_SETREDRAW: state->redraw = wParam != 0; return 0;
    // Default painting only clears the invalid mark, so the window is not painted again until
    // something invalidates it.
    case WM_PAINT: state->invalid = false; return 0;
    // Nonzero tells the sender that the background counts as erased.
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_NCCREATE: return TRUE;
    // A control's colours: an edit's or a list's ground and text, the face and its text
    // for the others, written into the device context with the brush that paints them.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return ControlColours(wParam, COLOR_WINDOW, COLOR_WINDOWTEXT);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ControlColours(wParam, COLOR_BTNFACE, COLOR_BTNTEXT);
    default: return 0;
    }
}

HWND GetParent(HWND window)
{
    WindowState* state = System().Find(window);
    return state ? state->parent : nullptr;
}

// Searches only direct children, in tab order, so with duplicate ids the first child in that order
// wins.
HWND GetDlgItem(HWND dialog, int id)
{
    WindowState* state = System().Find(dialog);
    if (!state)
        return nullptr;
    for (HWND child : state->children)
        if (WindowState* c = System().Find(child); c && c->id == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    WindowState* state = System().Find(window);
    return state ? state->id : 0;
}

HWND GetWindow(HWND window, UINT relation)
{
    WindowState* state = System().Find(window);
    if (!state)
        return nullptr;
    // GW_CHILD gives the top child, which is the first in the list.
    if (relation == GW_CHILD)
        return state->children.empty() ? nullptr : state->children.front();
    // Only a top-level window has an owner; the parent field of a child is its parent, so a child
    // gets null here.
    if (relation == GW_OWNER)
        return (state->style & WS_CHILD) ? nullptr : state->parent;
    // Sibling relations exist only among children of one parent. A top-level window, or a child
    // whose parent is gone, gets null for all of them.
    WindowState* parent = (state->style & WS_CHILD) ? System().Find(state->parent) : nullptr;
    if (!parent)
        return nullptr;
    const std::vector<HWND>& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Null at the ends of the list, and also when the window is missing from its parent's list.
    case GW_HWNDNEXT: return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.begin() || it == siblings.end()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND window) { return System().IsAncestor(parent, window) ? TRUE : FALSE; }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    return System().NextTabItem(dialog, control, previous != FALSE);
}

// Only style, extended style and id are kept; any other index reads 0.
LONG GetWindowLong(HWND window, int index)
{
    WindowState* state = System().Find(window);
    if (!state)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(state->style);
    case GWL_EXSTYLE: return static_cast<LONG>(state->exStyle);
    case GWL_ID: return state->id;
    default: return 0;
    }
}

LONG SetWindowLong(HWND window, int index, LONG value)
{
    WindowState* state = System().Find(window);
    if (!state)
        return 0;
    // The old value is read before the switch changes it. An unsupported index returns 0 and
    // changes nothing.
    LONG previous = GetWindowLong(window, index);
    switch (index) {
    case GWL_STYLE:
        state->style = static_cast<DWORD>(value);
        // Only a style change is reported to the driver; extended style and id are stored without
        // notice.
        Changed(window, WindowChange::Style);
        break;
    case GWL_EXSTYLE: state->exStyle = static_cast<DWORD>(value); break;
    // The id is stored even for a top-level window, although Create keeps ids only for children.
    case GWL_ID: state->id = value; break;
    default: return 0;
    }
    return previous;
}

int GetClassName(HWND window, char* buffer, int size)
{
    WindowState* state = System().Find(window);
    if (!state || !buffer || size <= 0)
        return 0;
    const std::string& name = state->windowClass->name;
    // Copies the name as it was registered, with the same truncation as WM_GETTEXT; a size of 1
    // yields an empty string.
    std::size_t copied = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

BOOL SetWindowText(HWND window, const char* text)
{
    if (!IsWindow(window))
        return FALSE;
    // Sent rather than stored, so the class procedure can handle WM_SETTEXT; the result is FALSE
    // when the handler answers 0.
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND window, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // The buffer starts empty, so an unknown window or a handler that ignores WM_GETTEXT leaves an
    // empty string.
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) { return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size)
{
    return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        return FALSE;
    // TRUE whenever the button exists, whatever the handler answers.
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL ShowWindow(HWND window, int command)
{
    // Any command other than SW_HIDE shows the window.
    return System().Show(window, command != SW_HIDE) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    WindowState* state = System().Find(window);
    if (!state)
        return FALSE;
    // Walks up through parents while the window is a child; a top-level window's owner does not
    // count. A visible button in a hidden dialog is not visible.
    for (; state; state = (state->style & WS_CHILD) ? System().Find(state->parent) : nullptr)
        if (!state->Visible())
            return FALSE;
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) { return System().Enable(window, enable != FALSE) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND window)
{
    WindowState* state = System().Find(window);
    // Checks only the window's own WS_DISABLED bit, not its ancestors'.
    return state && state->Enabled() ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    // Never restacks; a repaint of FALSE becomes SWP_NOREDRAW.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {
// Moves a child among its siblings: the first child is the top one (GW_CHILD), the last the
// bottom one; the list is the tab order too. True when the place changed.
bool Restack(WindowState& state, HWND insertAfter)
{
    WindowState* parent = (state.style & WS_CHILD) ? System().Find(state.parent) : nullptr;
    // A top-level window has no sibling list, and placing a window after itself is a no-op.
    if (!parent || insertAfter == state.handle)
        return false;
    std::vector<HWND>& siblings = parent->children;
    // insertAfter must be HWND_TOP, HWND_BOTTOM or a current sibling; any other handle leaves the
    // order alone.
    const bool sibling = insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM ||
                         std::find(siblings.begin(), siblings.end(), insertAfter) != siblings.end();
    if (!sibling)
        return false;
    // A copy of the old order is kept so the function can report whether anything really moved.
    const std::vector<HWND> before = siblings;
    std::erase(siblings, state.handle);
    auto place = insertAfter == HWND_TOP      ? siblings.begin()
                 : insertAfter == HWND_BOTTOM ? siblings.end()
                                              : std::find(siblings.begin(), siblings.end(), insertAfter) + 1;
    siblings.insert(place, state.handle);
    // Moving the first child to HWND_TOP gives the same list, so the function returns false.
    return siblings != before;
}
} // namespace

// Steps run in this order: restack, compute the new rect, store it, report it, invalidate, send
// WM_SIZE and then WM_MOVE, and finally show or hide the window.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WindowState* state = System().Find(window);
    if (!state)
        return FALSE;
    if (!(flags & SWP_NOZORDER) && Restack(*state, insertAfter))
        Changed(window, WindowChange::Stacking);
    RECT rect = state->rect;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom are computed from the old left and top before those are replaced, which
        // keeps the size. Example: {10,10,110,60} moved to (20,30) becomes {20,30,120,80}.
        rect.right = x + (rect.right - rect.left);
        rect.bottom = y + (rect.bottom - rect.top);
        rect.left = x;
        rect.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // Sizes from the new corner when the window also moves; a negative size is clamped to 0.
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    const bool moved = rect.left != state->rect.left || rect.top != state->rect.top;
    // Compares against Width() and Height() of the old rect, which is still stored at this point.
    const bool resized = rect.right - rect.left != state->Width() || rect.bottom - rect.top != state->Height();
    state->rect = rect;
    if (moved || resized) {
        Changed(window, WindowChange::Position);
        if (!(flags & SWP_NOREDRAW)) {
            System().Invalidate(window);
            // The parent is also repainted, because a child that moves or shrinks uncovers part of
            // the parent.
            if (state->style & WS_CHILD)
                System().Invalidate(state->parent);
        }
        if (resized) {
            const SIZE client = state->ClientSize();
            // Carries the client size without scroll bar strips, not the window size.
            SendMessage(window, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
        }
        // The WM_SIZE handler may have destroyed the window. WM_MOVE packs coordinates into words:
        // -5 becomes 0xFFFB, which GET_X_LPARAM reads back as -5.
        if (moved && IsWindow(window))
            SendMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(window, SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(window, SW_HIDE);
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    WindowState* state = System().Find(window);
    if (!state || !rect)
        return FALSE;
    // Screen position from ScreenOrigin; the size is the window's full rect.
    POINT origin = ScreenOrigin(window);
    *rect = RECT{origin.x, origin.y, origin.x + state->Width(), origin.y + state->Height()};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowState* state = System().Find(window);
    if (!state || !rect)
        return FALSE;
    // Starts at 0,0 and leaves out the scroll bar strips.
    const SIZE client = state->ClientSize();
    *rect = RECT{0, 0, client.cx, client.cy};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!System().Find(window) || !point)
        return FALSE;
    // The client area starts at the window's corner, so the window origin converts both ways.
    POINT origin = ScreenOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    if (!System().Find(window) || !point)
        return FALSE;
    POINT origin = ScreenOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    // A null handle stands for the screen, whose origin is (0,0).
    POINT a = from ? ScreenOrigin(from) : POINT{};
    POINT b = to ? ScreenOrigin(to) : POINT{};
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Returns the offset packed into words. Example: from a child at (110,205) to its top-level
    // window at (100,200), dx=10 and dy=5 give 0x0005000A.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND SetFocus(HWND window) { return System().SetFocus(window); }
HWND GetFocus() { return System().Focus(); }
HWND SetActiveWindow(HWND window) { return System().SetActive(window); }
HWND GetActiveWindow() { return System().Active(); }

short GetKeyState(int virtualKey)
{
    const UINT key = static_cast<UINT>(virtualKey);
    // A toggled key that is not held gives 1; the same key held gives 0x8001, which is negative as
    // a short.
    return static_cast<short>((System().KeyDown(key) ? 0x8000 : 0) | (System().KeyToggled(key) ? 1 : 0));
}

// The rectangle and erase flag are ignored, and the whole window is invalidated.
BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
    if (!System().Find(window))
        return FALSE;
    System().Invalidate(window);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    if (!System().Find(window))
        return FALSE;
    // Paints right away instead of waiting for the queue.
    System().Paint(window);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT*, void*, UINT flags)
{
    WindowState* state = System().Find(window);
    if (!state)
        return FALSE;
    std::vector<HWND> windows{window};
    // The loop reads size() on every pass, so children appended by earlier passes are visited too.
    // This collects every descendant, each parent before its children.
    if (flags & RDW_ALLCHILDREN)
        for (std::size_t i = 0; i < windows.size(); ++i)
            if (WindowState* s = System().Find(windows[i]))
                windows.insert(windows.end(), s->children.begin(), s->children.end());
    for (HWND w : windows) {
        if (flags & RDW_INVALIDATE)
            System().Invalidate(w);
        // When both flags are given, validation runs after invalidation, so the windows end up
        // valid.
        if (flags & RDW_VALIDATE)
            if (WindowState* s = System().Find(w))
                s->invalid = false;
    }
    // Paints only after every window's flag is set, parents first.
    if (flags & RDW_UPDATENOW)
        for (HWND w : windows)
            System().Paint(w);
    return TRUE;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, void*) { return System().SetTimer(window, id, interval); }
BOOL KillTimer(HWND window, UINT_PTR id) { return System().KillTimer(window, id) ? TRUE : FALSE; }
DWORD GetTickCount() { return System().TickCount(); }
void AdvanceClock(DWORD milliseconds) { System().AdvanceClock(milliseconds); }

BOOL Beep(DWORD frequency, DWORD duration)
{
    System().Beep(frequency, duration);
    return TRUE;
}

BOOL MessageBeep(UINT)
{
    // The beep type is ignored; the model always receives frequency 0 and duration 0.
    System().Beep(0, 0);
    return TRUE;
}

BOOL EndDialog(HWND dialog, int result)
{
    if (!System().Find(dialog))
        return FALSE;
    // Only records the result for the modal loop; the dialog is not destroyed here.
    System().EndModalLoop(dialog, result);
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    // Either pointer null gives FALSE.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
