#pragma once
// The framework's view: a window that shows a document and hears of its changes through
// update hints. A view belongs to at most one document; destroying either unlinks the two.

#include "host/win/Archive.h"
#include "host/win/CmdUI.h"
#include "host/win/Wnd.h"

class CDocument;

class CView : public CWnd {
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called by CDocument::UpdateAllViews for every view but the sender.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // Once, after the document was opened and before its frame is shown: OnUpdate with no
    // sender, hint 0 and no object.
    virtual void OnInitialUpdate();
    // A command routed to the view (by its frame); TRUE when the view handled it.
    virtual BOOL OnCmdMsg(UINT) { return FALSE; }
    // The update of a command (enabled, checked) routed to the view; TRUE when the view
    // answered for it.
    virtual BOOL OnCmdUpdate(CCmdUI*) { return FALSE; }

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
