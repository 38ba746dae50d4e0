/*
 * Builds a document window's three panes from two static splitters. The outer splitter stacks a
 * top row over the help pane, and the inner splitter sits in the outer's top cell and holds the
 * page tree and the page view side by side. panesMade_ is set only after every pane is created, so
 * OnSize touches no splitter before then. Commands and their updates go first to the pane holding
 * the focus, then to the active document; with no focused pane the base frame handles them.
 */
#include "imageeditor/app/CChildFrame.h"

#include "host/win/Document.h"
#include "imageeditor/document/CZulDoc.h"

BOOL CChildFrame::OnCreateClient(CCreateContext* context)
{
    RECT client;
    GetClientRect(&client);
    const int height = client.bottom - client.top;
    // Integer four fifths for the top row: a 500-pixel client gives 400 for the top and 100 (500 /
    // 5) for the help pane.
    const int upper = (4 * height) / 5;
    if (!outer_.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The inner splitter takes the child id of the outer's cell at row 0, column 0, so it must
    // exist before the outer creates its views.
    if (!inner_.CreateStatic(&outer_, 1, 2, WS_CHILD | WS_VISIBLE, static_cast<UINT>(outer_.IdFromRowCol(0, 0))))
        return FALSE;
    if (!inner_.CreateView(0, 0, &tree_, SIZE{TreeWidth, upper}, context) ||
        !inner_.CreateView(0, 1, &page_, SIZE{TreeWidth, upper}, context) ||
        !outer_.CreateView(1, 0, &help_, SIZE{TreeWidth, height / 5}, context))
        return FALSE;
    inner_.SetColumnInfo(0, TreeWidth, 0);
    outer_.SetRowInfo(0, upper, 0);
    outer_.SetRowInfo(1, height / 5, 0);
    // The outer is laid out first, so the inner then lays itself out within the cell it was just
    // given.
    outer_.RecalcLayout();
    inner_.RecalcLayout();
    SetActiveView(&tree_);
    panesMade_ = true;
    return TRUE;
}

void CChildFrame::OnSize(UINT type, int cx, int cy)
{
    if (panesMade_) {
        outer_.SetRowInfo(0, (4 * cy) / 5, 0);
        outer_.SetRowInfo(1, cy / 5, 0);
        outer_.MoveWindow(0, 0, cx, cy);
        outer_.RecalcLayout();
        inner_.RecalcLayout();
    }
    CMDIChildWnd::OnSize(type, cx, cy);
}

CView* CChildFrame::FocusPane()
{
    CWnd* focus = CWnd::GetFocus();
    CView* panes[] = {&tree_, &page_, &help_};
    // A view also counts as focused when the focused window is one of its descendants.
    for (CView* pane : panes)
        if (focus && (focus == pane || pane->IsChild(focus)))
            return pane;
    return nullptr;
}

BOOL CChildFrame::OnCmdMsg(UINT id)
{
    if (CView* pane = FocusPane())
        return pane->OnCmdMsg(id) || (GetActiveDocument() && GetActiveDocument()->OnCmdMsg(id));
    return CMDIChildWnd::OnCmdMsg(id);
}

BOOL CChildFrame::OnCmdUpdate(CCmdUI* cmdUI)
{
    if (CView* pane = FocusPane())
        return pane->OnCmdUpdate(cmdUI) || (GetActiveDocument() && GetActiveDocument()->OnCmdUpdate(cmdUI));
    return CMDIChildWnd::OnCmdUpdate(cmdUI);
}

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    // Only a CZulDoc sets the caption; with any other document the text stays as it was, and the
    // main frame's title is refreshed either way.
    if (auto* document = dynamic_cast<CZulDoc*>(GetActiveDocument()))
        SetWindowText(document->GetTitleText().c_str());
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
}
