// The button class: push buttons, check boxes, radio buttons, group boxes.
#include "host/win/BuiltInClasses.h"
#include "host/win/Button.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

namespace {
// Each button window's own control data: check is BST_UNCHECKED, BST_CHECKED or the third state,
// and pushed marks a press not yet released.
struct ButtonData : ControlData {
    LRESULT check = BST_UNCHECKED;
    bool pushed = false;
};

// The kind is only the style bits under BS_TYPEMASK, so flags such as BS_NOTIFY do not change it.
DWORD Kind(const WindowState& state) { return state.style & BS_TYPEMASK; }

// An automatic radio button that the user checks unchecks its automatic siblings.
void CheckRadio(WindowState& state, ButtonData& data)
{
    data.check = BST_CHECKED;
    WindowState* parent = Windows().Find(state.parent);
    if (!parent)
        return;
    // Every sibling under the same parent of the same class and kind BS_AUTORADIOBUTTON is
    // cleared; plain radio buttons and other controls keep their state.
    for (HWND sibling : parent->children) {
        WindowState* other = Windows().Find(sibling);
        if (other && other != &state && other->windowClass == state.windowClass && Kind(*other) == BS_AUTORADIOBUTTON)
            other->ControlDataAs<ButtonData>().check = BST_UNCHECKED;
    }
}

void Click(WindowState& state, ButtonData& data)
{
    switch (Kind(state)) {
    case BS_AUTOCHECKBOX: data.check = data.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    // The check cycles 0, 1, 2 and back to 0, so from 2 a click gives unchecked.
    case BS_AUTO3STATE: data.check = (data.check + 1) % 3; break;
    case BS_AUTORADIOBUTTON: CheckRadio(state, data); break;
    // A group box returns before the repaint and notification, so it never sends BN_CLICKED.
    case BS_GROUPBOX: return;
    default: break;
    }
    Windows().Invalidate(state.handle);
    Windows().NotifyParent(state.handle, BN_CLICKED);
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    ButtonData& data = state->ControlDataAs<ButtonData>();
    switch (message) {
    case BM_GETCHECK: return data.check;
    case BM_SETCHECK:
        // Only the low two bits are kept: a check of 5 stores 1, and no notification is sent.
        data.check = static_cast<LRESULT>(wParam) & 3;
        Windows().Invalidate(window);
        return 0;
    case BM_GETSTATE:
        return data.check | (data.pushed ? BST_PUSHED : 0) | (Windows().Focus() == window ? BST_FOCUS : 0);
    case BM_SETSTATE: data.pushed = wParam != 0; return 0;
    case BM_SETSTYLE:
        // Only the low 16 style bits are replaced, keeping the window-style bits above them; the
        // low word of lParam asks for a repaint.
        state->style = (state->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            Windows().Invalidate(window);
        return 0;
    case BM_CLICK:
        // Otherwise a down and up pair runs the same path as a mouse click.
        if (!IsWindowVisible(window) || !IsWindowEnabled(window))
            return 0;
        SendMessage(window, WM_LBUTTONDOWN, 0, 0);
        SendMessage(window, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Kind(*state) == BS_GROUPBOX)
            return 0;
        data.pushed = true;
        SetFocus(window);
        return 0;
    case WM_LBUTTONUP:
        // A click needs a press on this button first; pushed is cleared before Click runs.
        if (data.pushed) {
            data.pushed = false;
            Click(*state, data);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            data.pushed = true;
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && data.pushed) {
            data.pushed = false;
            Click(*state, data);
        }
        return 0;
    case WM_SETFOCUS:
        if (state->style & BS_NOTIFY)
            Windows().NotifyParent(window, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels a press, so a later button-up or Space release does not click.
        data.pushed = false;
        if (state->style & BS_NOTIFY)
            Windows().NotifyParent(window, BN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        switch (Kind(*state)) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

// Pairs the name "Button" with ButtonProc and a factory that makes a CButton for each window of
// the class.
WindowClass ButtonClass() { return WindowClass{"Button", ButtonProc, [] { return std::make_unique<CButton>(); }}; }
