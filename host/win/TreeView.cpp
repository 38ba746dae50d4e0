/*
 * Creates the tree as a child covering the view's whole client area and keeps it so: each WM_SIZE
 * resizes it, and focus given to the view passes to the tree.
 */
#include "host/win/TreeView.h"

BOOL CTreeView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                       CWnd* parent, UINT id, void* createParams)
{
    if (!CView::Create(className, windowName, style, rect, parent, id, createParams))
        return FALSE;
    RECT client;
    GetClientRect(&client);
    if (!tree_.Create(treeStyle_ | WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, this, 1)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

LRESULT CTreeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_SIZE, the low and high words of lParam are the new client width and height, so a 300
    // by 200 view gives a 300 by 200 tree.
    if (message == WM_SIZE && tree_.m_hWnd)
        tree_.MoveWindow(0, 0, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
    if (message == WM_SETFOCUS && tree_.m_hWnd) {
        tree_.SetFocus();
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}
