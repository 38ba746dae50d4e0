#include "host/win/FrameWnd.h"

#include "host/win/Application.h"
#include "host/win/Document.h"
#include "host/win/View.h"
#include "host/win/WindowApi.h"

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    menuId_ = resourceId;
    frameStyle_ = style;
    document_ = context ? context->m_pCurrentDoc : nullptr;
    const DWORD windowStyle = (style & ~FWS_ADDTOTITLE) | WS_CLIPCHILDREN;
    const RECT rect{0, 0, 640, 480};
    if (!Create(nullptr, "", windowStyle, rect, parent, 0))
        return FALSE;
    if (OnCreate() == -1 || !OnCreateClient(context)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext*)
{
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    if (activeView_ && activeView_->GetDocument())
        return activeView_->GetDocument();
    return document_;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!addToTitle || !(frameStyle_ & FWS_ADDTOTITLE))
        return;
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle().c_str());
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    if (document)
        for (CView* view : std::vector<CView*>(document->GetViews()))
            view->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (makeVisible)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::OnSize(UINT, int, int)
{
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        OnSize(static_cast<UINT>(wParam), static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CFrameWnd::OnCmdMsg(UINT id)
{
    if (activeView_ && activeView_->OnCmdMsg(id))
        return TRUE;
    CDocument* document = GetActiveDocument();
    return document && document->OnCmdMsg(id);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (OnCmdMsg(LOWORD(wParam)))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    std::string title = AfxGetApp() ? AfxGetApp()->m_pszAppName : std::string();
    if (addToTitle && (frameStyle_ & FWS_ADDTOTITLE)) {
        if (auto* child = dynamic_cast<CFrameWnd*>(MDIGetActive()))
            if (CDocument* document = child->GetActiveDocument())
                title += " - " + document->GetTitle();
    }
    SetWindowText(title.c_str());
}

CWnd* CMDIFrameWnd::MDIGetActive() const
{
    return activeChild_ && ::IsWindow(activeChild_) ? CWnd::FromHandle(activeChild_) : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id)
{
    if (auto* child = dynamic_cast<CFrameWnd*>(MDIGetActive()); child && child->OnCmdMsg(id))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id);
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    activeChild_ = child ? child->m_hWnd : nullptr;
    OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    return CFrameWnd::LoadFrame(resourceId, (style & ~WS_POPUP) | WS_CHILD, parent, context);
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    CFrameWnd::InitialUpdateFrame(document, makeVisible);
    if (makeVisible)
        if (CMDIFrameWnd* frame = GetMDIFrame())
            frame->MDIActivate(this);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(GetParent());
}
