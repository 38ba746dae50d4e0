/*
 * Puts one edit control over the view's whole client area and keeps the stored formatting
 * rectangle equal to the edit's client area after creation and after each resize.
 */
#include "host/win/RichEditView.h"

#include "host/win/WindowSystem.h"

BOOL CRichEditView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                           CWnd* parent, UINT id, void* createParams)
{
    if (!CView::Create(className, windowName, style, rect, parent, id, createParams))
        return FALSE;
    RECT client;
    GetClientRect(&client);
    // If the edit cannot be made, the view is destroyed as well, so Create fails as a whole.
    if (!edit_.Create(editStyle_ | WS_CHILD | WS_VISIBLE, client, this, 1)) {
        DestroyWindow();
        return FALSE;
    }
    // The formatting rectangle lies in the edit's client area (without its scroll bar).
    edit_.GetClientRect(&formatRect_);
    return TRUE;
}

LRESULT CRichEditView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_SIZE carries the width in the low word and the height in the high word; the message still
    // goes on to CView below.
    if (message == WM_SIZE && edit_.m_hWnd) {
        const int width = LOWORD(static_cast<std::uintptr_t>(lParam));
        const int height = HIWORD(static_cast<std::uintptr_t>(lParam));
        edit_.MoveWindow(0, 0, width, height);
        edit_.GetClientRect(&formatRect_);
    }
    // Focus given to the view passes on to the edit.
    if (message == WM_SETFOCUS && edit_.m_hWnd) {
        edit_.SetFocus();
        return 0;
    }
    if ((message == WM_COPY) && edit_.m_hWnd)
        return edit_.SendMessage(message, wParam, lParam);
    return CView::WindowProc(message, wParam, lParam);
}

CRichEditView* RichEditViewOf(HWND window) { return dynamic_cast<CRichEditView*>(Windows().ObjectOf(window)); }
