#pragma once
// The framework's view: a window that shows a document and hears of its changes through
// update hints. A view belongs to at most one document; destroying either unlinks the two.

#include "host/win/Archive.h"
#include "host/win/Wnd.h"

class CDocument;

class CView : public CWnd {
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called by CDocument::UpdateAllViews for every view but the sender.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
