/*
 * Places dialogs using the window registry. TopLevelOf climbs parent links past child windows.
 * DialogScreenRect shifts a template rectangle by the owner's client origin. CentreWindow centres
 * within a parent's client area, or over a visible owner, or over the screen. CentreUnplacedDialog
 * centres only when the rectangle recorded before WM_INITDIALOG still matches and its corner sits
 * at the owner's origin.
 */
#include "host/win/DialogPlacement.h"

#include "host/win/WinGdi.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>

namespace {
// The owner's client origin on the screen (0, 0 without an owner).
POINT OwnerOrigin(HWND owner)
{
    POINT origin{0, 0};
    // The origin used is that of the owner's top-level window, so a child owner still maps to its
    // top-level window's client corner.
    if (HWND top = TopLevelOf(owner))
        ClientToScreen(top, &origin);
    return origin;
}

// Moves `start` so that `length` fits between 0 and `limit` where it can (the start wins).
LONG KeptOn(LONG start, LONG length, LONG limit) { return std::max<LONG>(0, std::min<LONG>(start, limit - length)); }
} // namespace

HWND TopLevelOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    // Climbing stops at a window without WS_CHILD or without a parent, and answers null for an
    // unknown handle.
    while (state && (state->style & WS_CHILD) && state->parent)
        state = Windows().Find(state->parent);
    return state ? state->handle : nullptr;
}

RECT DialogScreenRect(RECT pixels, DWORD style, HWND owner)
{
    if (!(style & DS_ABSALIGN)) {
        const POINT origin = OwnerOrigin(owner);
        OffsetRect(&pixels, origin.x, origin.y);
    }
    return pixels;
}

void CentreWindow(HWND window)
{
    const WindowState* state = Windows().Find(window);
    if (!state)
        return;
    const bool child = (state->style & WS_CHILD) != 0;
    const HWND over = state->parent;
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (child) {
        // A child is centred in its parent's client coordinates and is not kept on the screen.
        GetClientRect(state->parent, &around);
    } else if (over && IsWindowVisible(TopLevelOf(over))) {
        GetWindowRect(TopLevelOf(over), &around);
    }
    const LONG width = state->Width();
    const LONG height = state->Height();
    // Example: a window 400 wide on a 1024-wide screen gets left = (0 + 1024 - 400) / 2 = 312.
    LONG left = (around.left + around.right - width) / 2;
    LONG top = (around.top + around.bottom - height) / 2;
    if (!child) {
        left = KeptOn(left, width, GetSystemMetrics(SM_CXSCREEN));
        top = KeptOn(top, height, GetSystemMetrics(SM_CYSCREEN));
    }
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CentreUnplacedDialog(HWND dialog, const RECT& before)
{
    const WindowState* state = Windows().Find(dialog);
    if (!state || (state->style & WS_CHILD))
        return;
    const RECT now = state->rect;
    if (!EqualRect(&now, &before))
        return;
    const POINT origin = OwnerOrigin(state->parent);
    if (now.left == origin.x && now.top == origin.y)
        CentreWindow(dialog);
}
