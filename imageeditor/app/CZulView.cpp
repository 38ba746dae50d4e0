/*
 * The page view's row layout, focus moves and tool tips. Create adds the title static and a
 * vertical scroll bar. SetPageTitle resets the control ids and places the first row below the
 * title, and each NextRowRect call hands out the next row of the same height, 5 pixels lower. On
 * HintPageSelected, OnUpdate hides the view, has the document build the page's controls through
 * these calls, sets the scroll range and fonts, and sends itself WM_SIZE so that LayOut fits the
 * rows to the width. Mouse moves drive the tool tip in PreTranslateMessage.
 */
#include "imageeditor/app/CZulView.h"

#include <algorithm>

#include "host/win/WinGdi.h"
#include "host/win/WindowApi.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/ZulHints.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/ZulMessages.h"

namespace {
// What a tool tip holds.
constexpr int ToolTipLength = 80;

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}
} // namespace

BOOL CZulView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id, void* createParams)
{
    if (!CZulRowView::Create(className, windowName, style | WS_VSCROLL, rect, parent, id, createParams))
        return FALSE;
    RECT client;
    GetClientRect(&client);
    if (!title_.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, RECT{5, 5, client.right, 25}, this, IDC_PAGE_TITLE)) {
        DestroyWindow();
        return FALSE;
    }
    rowRight_ = client.right - 5;
    // The scroll range starts one client height tall, so nothing scrolls until OnUpdate sets a
    // page's own height.
    SetScrollSizes(MM_TEXT, SIZE{1, Height(client)});
    return TRUE;
}

CZulDoc* CZulView::GetZulDocument() const
{
    return dynamic_cast<CZulDoc*>(GetDocument());
}

void CZulView::SetPageTitle(const std::string& title)
{
    title_.SetWindowText(title.c_str());
    RECT rect;
    title_.GetWindowRect(&rect);
    // Example: a title 20 pixels high puts the first row at 35..55, and the rows after it at
    // 60..80, 85..105 and so on.
    nextControlId_ = FirstRowControlId;
    rowTop_ = Height(rect) + 15;
    rowBottom_ = Height(rect) + 35;
}

int CZulView::NextControlId()
{
    return nextControlId_++;
}

void CZulView::NextRowRect(RECT& rect)
{
    // Returns the current row, then advances by its height plus a 5 pixel gap, so rowTop_ always
    // holds where the next row would start.
    rect = RECT{rowLeft_, rowTop_, rowRight_, rowBottom_};
    const int height = rowBottom_ - rowTop_;
    rowTop_ = rowBottom_ + 5;
    rowBottom_ = rowTop_ + height;
}

void CZulView::GetRowExtent(RECT& rect)
{
    rect.left = rowLeft_;
    rect.right = rowRight_;
}

void CZulView::SetHelpText(const std::string& text)
{
    if (CZulDoc* document = GetZulDocument())
        document->SetHelpText(text);
}

void CZulView::ToggleFreezeHelp()
{
    if (CZulDoc* document = GetZulDocument())
        document->ToggleFreezeHelp();
}

void CZulView::GoToPage(const std::string& path)
{
    if (CZulDoc* document = GetZulDocument())
        document->GoToPage(path);
}

void CZulView::MarkPageModified()
{
    if (CZulDoc* document = GetZulDocument())
        document->MarkPageModified();
}

void CZulView::MarkPageError()
{
    if (CZulDoc* document = GetZulDocument())
        document->MarkPageError();
}

void CZulView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    switch (hint) {
    case HintPageSelected: {
        ShowWindow(SW_HIDE);
        // The new page's rows are placed from the top of the page, not from the old page's scroll
        // position.
        ScrollToPosition(POINT{0, 0});
        if (CZulDoc* document = GetZulDocument())
            document->CreatePageControls(this);
        // After the page's rows, rowTop_ is 5 pixels below the last row's bottom, and that is the
        // page's scrollable height.
        SetScrollSizes(MM_TEXT, SIZE{1, rowTop_});
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (CWnd* window = CWnd::FromHandle(child))
                window->SetFont(Fonts().Normal());
        title_.SetFont(Fonts().Get(true, false, false, false));
        ShowWindow(SW_SHOW);
        RECT client;
        GetClientRect(&client);
        // The self-sent WM_SIZE runs LayOut with the current client size, so the rows just created
        // get the view's width.
        SendMessage(WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
        break;
    }
    case HintContentsDeleted:
        title_.SetWindowText("");
        break;
    case HintScriptReparsed:
        SetFocus();
        break;
    default:
        break;
    }
}

void CZulView::OnInitialUpdate()
{
    CZulRowView::OnInitialUpdate();
    toolTips_ = true;
    if (!tip_.m_hWnd)
        tip_.Create(this);
}

BOOL CZulView::PreTranslateMessage(MSG* message)
{
    if (!message || !tip_.m_hWnd)
        return FALSE;
    // The mouse left a row (for another row, another pane or the desktop): the tip goes
    // with it.
    if (message->message == WM_MOUSELEAVE) {
        tip_.Hide();
        return FALSE;
    }
    if (message->message != WM_MOUSEMOVE)
        return FALSE;
    // The row control under the mouse: the view's child that holds the window.
    HWND control = message->hwnd;
    // Climbs from the window under the mouse to the view's direct child, so a part inside a row
    // control still finds that row control.
    while (control && ::GetParent(control) != m_hWnd)
        control = ::GetParent(control);
    std::string text;
    if (control && GetToolTipText(CWnd::FromHandle(control), text)) {
        RECT near;
        ::GetWindowRect(control, &near);
        tip_.Show(text, near);
    } else {
        tip_.Hide();
    }
    return FALSE;
}

BOOL CZulView::OnCmdUpdate(CCmdUI* cmdUI)
{
    const UINT id = cmdUI->m_nID;
    if (id != ID_EDIT_COPY && id != ID_EDIT_CUT && id != ID_EDIT_PASTE)
        return FALSE;
    cmdUI->Enable(TRUE);
    return TRUE;
}

BOOL CZulView::OnCmdMsg(UINT id)
{
    switch (id) {
    case ID_NEXT_ROW:
    case ID_PREV_ROW:
        MoveFocus(id == ID_PREV_ROW);
        return TRUE;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE: {
        const UINT message = id == ID_EDIT_COPY ? WM_COPY : id == ID_EDIT_CUT ? WM_CUT : WM_PASTE;
        if (HWND focus = ::GetFocus())
            ::SendMessage(focus, message, 0, 0);
        return TRUE;
    }
    case CZulDoc::ID_NEXT_PANE:
    case CZulDoc::ID_PREV_PANE:
        if (CZulDoc* document = GetZulDocument())
            document->ActivatePane(this, id);
        return TRUE;
    default:
        return FALSE;
    }
}

void CZulView::MoveFocus(bool previous)
{
    CWnd* focus = CWnd::GetFocus();
    // A focus outside the view, or no focus at all, starts the tab search with no current item.
    CWnd* from = focus && IsChild(focus) ? focus : nullptr;
    CWnd* next = GetNextDlgTabItem(from, previous ? TRUE : FALSE);
    if (!next)
        return;
    next->SetFocus();
    ScrollIntoView(next);
}

void CZulView::ScrollIntoView(CWnd* control)
{
    RECT r;
    RECT w;
    control->GetWindowRect(&r);
    GetWindowRect(&w);
    const SIZE total = GetTotalSize();
    // A horizontal bar takes from the visible height, and a vertical bar takes from the visible
    // width; the second test uses the height already reduced.
    if (total.cx > w.right - w.left)
        w.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if (total.cy > w.bottom - w.top)
        w.right -= GetSystemMetrics(SM_CXVSCROLL);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    POINT position = GetScrollPosition();
    if (r.top < w.top) {
        position.y -= w.top - r.top + edge;
    } else if (r.bottom > w.bottom) {
        // Scrolls by the overhang plus an edge and a scroll bar height, but never past putting the
        // control's top at the window's top. Example: window 100..400, control 390..410, edge 2,
        // bar 17: min(290, 29) gives 29.
        position.y += std::min<LONG>(r.top - w.top, r.bottom - w.bottom + edge + GetSystemMetrics(SM_CYHSCROLL));
    } else {
        return;
    }
    ScrollToPosition(position);
}

void CZulView::LayOut(int width, int height)
{
    title_.MoveWindow(5, 5, width - 5, 20);
    // Packs the width into the low word and the height into the high word, the same layout as
    // WM_SIZE's lParam.
    const LPARAM extent = static_cast<LPARAM>((static_cast<DWORD>(height) << 16) | static_cast<DWORD>(width & 0xFFFF));
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessage(child, WM_SIZE, static_cast<WPARAM>(-1), extent);
    rowLeft_ = 5;
    rowRight_ = width - 5;
}

bool CZulView::GetToolTipText(CWnd* control, std::string& text) const
{
    if (!control || !toolTips_)
        return false;
    // The whole shown text: a caption shortened in a wide window (a title row's) shows more
    // than the tip's length before its "...".
    const std::string shown = control->GetWindowText();
    // Only a caption ending in '.' can have been shortened with "...".
    if (shown.empty() || shown.back() != '.')
        return false;
    char full[ToolTipLength] = {};
    control->SendMessage(GetToolTipMessage(), reinterpret_cast<WPARAM>(full), ToolTipLength);
    // The forced terminator keeps a reply that fills the buffer a string of at most 79 characters.
    full[ToolTipLength - 1] = '\0';
    // A control that does not answer (an edit whose text ends with '.') leaves the buffer
    // empty: no tip rather than an empty one.
    text = full;
    return !text.empty();
}

LRESULT CZulView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        // Windows sends WM_SIZE while the base window is being created, before title_ exists, so
        // the layout waits for the title.
        const LRESULT result = CZulRowView::WindowProc(message, wParam, lParam);
        if (title_.m_hWnd) {
            RECT client;
            GetClientRect(&client);
            LayOut(client.right, client.bottom);
        }
        return result;
    }
    case WM_SETFOCUS:
        // The focus given to the view passes to its first tab stop.
        if (CWnd* first = GetNextDlgTabItem(nullptr, FALSE)) {
            first->SetFocus();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (wParam & MK_CONTROL)
            ToggleFreezeHelp();
        break;
    case WM_MOUSEMOVE:
        // Mouse moves over the view's own background, not over a row control, clear the help text.
        SetHelpText("");
        break;
    case WM_COMMAND:
        // A zero lParam marks a menu or accelerator command rather than a control's notification.
        if (lParam == 0 && OnCmdMsg(LOWORD(wParam)))
            return 0;
        break;
    default:
        break;
    }
    return CZulRowView::WindowProc(message, wParam, lParam);
}
