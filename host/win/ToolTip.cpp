/*
 * Runs the tool tip window. Create registers the class once and makes a hidden popup owned by the
 * top-level ancestor of the owner. Show sets the text, sizes and places the tip below a rectangle,
 * and shows it without activating it. Hide hides it.
 */
#include "host/win/ToolTip.h"

#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

namespace {
LRESULT ToolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}
} // namespace

BOOL CToolTipCtrl::Create(CWnd* owner)
{
    if (!Windows().FindClass(ClassName))
        RegisterWindowClass(ClassName, ToolTipProc);
    HWND top = owner ? owner->m_hWnd : nullptr;
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = ::GetParent(top);
    if (!Windows().Create(this, 0, ClassName, "", WS_POPUP, RECT{0, 0, 0, 0}, top, 0, nullptr))
        return FALSE;
    return TRUE;
}

void CToolTipCtrl::Show(const std::string& text, const RECT& near)
{
    if (!m_hWnd)
        return;
    if (GetWindowText() != text)
        SetWindowText(text.c_str());
    // Allows eight pixels per character plus eight, so a 5-character text is 48 pixels wide.
    const LONG width = static_cast<LONG>(8 * text.size() + 8);
    MoveWindow(near.left, near.bottom + 2, width, 20, FALSE);
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
}

void CToolTipCtrl::Hide()
{
    if (m_hWnd && IsWindowVisible())
        ShowWindow(SW_HIDE);
}
