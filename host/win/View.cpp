/*
 * Unlinks a dying view from its document and gives the first update through OnUpdate.
 */
#include "host/win/View.h"

#include "host/win/Document.h"

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}
