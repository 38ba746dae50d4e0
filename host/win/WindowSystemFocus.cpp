// Focus, visibility, enabling and tab order.
#include "host/win/DisplayDriver.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowSystem.h"

// A window that does not exist is refused with null, and null clears the focus. focus_ changes
// before WM_KILLFOCUS is sent, so that handler already sees the new focus. If the handler moves
// the focus elsewhere or destroys the new window, WM_SETFOCUS is not sent.
HWND WindowSystem::SetFocus(HWND window)
{
    if (window && !Find(window))
        return nullptr;
    HWND previous = focus_;
    if (previous == window)
        return previous;
    focus_ = window;
    if (Find(previous))
        Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && focus_ == window && Find(window))
        Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND WindowSystem::SetActive(HWND window)
{
    WindowState* state = Find(window);
    // Activation climbs from a child to its first ancestor without WS_CHILD. For example, a button
    // inside a dialog activates the dialog.
    while (state && (state->style & WS_CHILD))
        state = Find(state->parent);
    // A window that is missing, or whose top-level window is being destroyed, changes nothing. A
    // null window deactivates without a replacement.
    if (window && (!state || state->destroying))
        return nullptr;
    HWND target = state ? state->handle : nullptr;
    HWND previous = active_;
    if (previous == target)
        return previous;
    active_ = target;
    if (Find(previous))
        Send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(target));
    // The driver is told, and WA_ACTIVE sent, only if no WA_INACTIVE handler has moved the
    // activation or destroyed the target meanwhile.
    if (target && active_ == target && Find(target)) {
        Driver().WindowChanged(target, WindowChange::Activated);
        Send(target, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

// Only parent links of child windows are followed, so a top-level window's owner never counts. A
// window is not its own ancestor, and a missing window has none.
bool WindowSystem::IsAncestor(HWND ancestor, HWND window)
{
    WindowState* state = Find(window);
    while (state && (state->style & WS_CHILD)) {
        if (state->parent == ancestor)
            return true;
        state = Find(state->parent);
    }
    return false;
}

// Returns the visibility before the call. WM_SHOWWINDOW is sent while the style still holds the
// old state.
bool WindowSystem::Show(HWND window, bool show)
{
    WindowState* state = Find(window);
    if (!state)
        return false;
    const bool wasVisible = state->Visible();
    if (wasVisible == show)
        return wasVisible;
    Send(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window.
    if (!(state = Find(window)))
        return wasVisible;
    if (show)
        state->style |= WS_VISIBLE;
    else
        state->style &= ~WS_VISIBLE;
    Driver().WindowChanged(window, WindowChange::Visibility);
    if (show)
        Invalidate(window);
    else
        PassFocusOn(window, true);
    return wasVisible;
}

// Returns whether the window was disabled before. If it is already in the asked state, nothing is
// sent: enable=true with wasDisabled=false returns false at once. Unlike Show, the style changes
// before the message goes out.
bool WindowSystem::Enable(HWND window, bool enable)
{
    WindowState* state = Find(window);
    if (!state)
        return false;
    const bool wasDisabled = !state->Enabled();
    if (wasDisabled != enable)
        return wasDisabled;
    if (enable)
        state->style &= ~WS_DISABLED;
    else
        state->style |= WS_DISABLED;
    Driver().WindowChanged(window, WindowChange::Enabled);
    Send(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    if (!enable && Find(window))
        PassFocusOn(window, false);
    // Invalidate ignores a window that WM_ENABLE destroyed.
    Invalidate(window);
    return wasDisabled;
}

// The walk goes up only while the window is a child that is also a control parent. A page inside a
// sheet gives the sheet, and any other window gives itself. A missing window gives null.
HWND WindowSystem::TabRoot(HWND window)
{
    WindowState* state = Find(window);
    while (state && (state->style & WS_CHILD) && (state->exStyle & WS_EX_CONTROLPARENT)) {
        WindowState* parent = Find(state->parent);
        if (!parent)
            break;
        state = parent;
    }
    return state ? state->handle : nullptr;
}

void WindowSystem::PassFocusOn(HWND window, bool hidden)
{
    // Nothing happens unless the focus is on `window` or inside it.
    if (!focus_ || (focus_ != window && !IsAncestor(window, focus_)))
        return;
    WindowState* state = Find(window);
    if (!state || !(state->style & WS_CHILD)) {
        // A top-level window: hidden, it leaves the focus with no window; disabled (under a
        // modal dialog of its own), it keeps it.
        if (hidden)
            SetFocus(nullptr);
        return;
    }
    // A window that is no control (a view, a page, a cell's editor) gives the focus to its
    // parent when it is hidden.
    if (hidden && !(state->style & WS_TABSTOP)) {
        SetFocus(state->parent);
        return;
    }
    // The window is hidden or disabled already: the tab order passes it by.
    const HWND dialog = TabRoot(state->parent);
    const HWND next = NextTabItem(dialog, window, false);
    // If the search yields the window itself or something inside it, no other window can take the
    // focus, and the dialog gets it.
    if (next && next != window && !IsAncestor(window, next))
        SetFocus(next);
    else
        SetFocus(dialog);
}

void WindowSystem::AddTabPlaces(HWND parent, std::vector<HWND>& places)
{
    WindowState* state = Find(parent);
    if (!state)
        return;
    // Children are visited depth-first in their stored order, and windows being destroyed are
    // skipped. A hidden or disabled control parent adds nothing, not even itself.
    for (HWND child : state->children) {
        WindowState* s = Find(child);
        if (!s || s->destroying)
            continue;
        // A control parent (a property sheet's page) is no place of its own: its controls
        // take its place, while it shows and can be used.
        if (s->exStyle & WS_EX_CONTROLPARENT) {
            if (s->Visible() && s->Enabled())
                AddTabPlaces(child, places);
            continue;
        }
        places.push_back(child);
    }
}

HWND WindowSystem::NextTabItem(HWND dialog, HWND control, bool previous)
{
    if (!Find(dialog))
        return nullptr;
    std::vector<HWND> places;
    AddTabPlaces(dialog, places);
    const int count = static_cast<int>(places.size());
    auto isTabStop = [&](HWND child) {
        WindowState* s = Find(child);
        return s && !s->destroying && (s->style & WS_TABSTOP) && s->Visible() && s->Enabled();
    };
    // `start` is the last place equal to `control` or containing it, so a control deep inside a
    // child still finds its place.
    int start = -1;
    for (int i = 0; i < count; ++i)
        if (places[i] == control || IsAncestor(places[i], control))
            start = i;
    // Without a place, for instance inside a hidden page, the first tab stop from the front (or,
    // for previous, from the back) is taken.
    if (start < 0) {
        for (int step = 0; step < count; ++step) {
            HWND child = places[previous ? count - 1 - step : step];
            if (isTabStop(child))
                return child;
        }
        return nullptr;
    }
    for (int step = 1; step < count; ++step) {
        // Wrapping: with count 4 and start 0, going back from step 1 gives (0-1+4)%4 = 3. The
        // steps stop at count-1, so the start itself is never tested again.
        int i = previous ? (start - step + count) % count : (start + step) % count;
        if (isTabStop(places[i]))
            return places[i];
    }
    return control;
}
