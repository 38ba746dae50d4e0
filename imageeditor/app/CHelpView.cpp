/*
 * Shows help text in a read-only rich edit pane. Each update first insets the format rectangle.
 * Then only hint HintHelpText carrying a HintText replaces the text, and only while the document's
 * help is not frozen. Copy goes to the edit control, and other commands go to the document's
 * ActivatePane. The edit's colour request is answered with the shared help brush and a transparent
 * text background.
 */
#include "imageeditor/app/CHelpView.h"

#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/ZulHints.h"
#include "host/win/Dc.h"
#include "imageeditor/ui/BrushSet.h"
#include "imageeditor/ui/FontSet.h"

namespace {
constexpr LONG Margin = 5;
} // namespace

CHelpView::CHelpView() : CRichEditView(ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL)
{
}

BOOL CHelpView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, void* createParams)
{
    if (!CRichEditView::Create(className, windowName, style, rect, parent, id, createParams))
        return FALSE;
    GetEditCtrl().SetFont(Fonts().Normal());
    return TRUE;
}

CZulDoc* CHelpView::GetZulDocument() const
{
    return dynamic_cast<CZulDoc*>(GetDocument());
}

void CHelpView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    RECT format;
    GetFormatRect(&format);
    RECT client{0, 0, 0, 0};
    if (GetEditCtrl().m_hWnd)
        GetEditCtrl().GetClientRect(&client);
    // The inset is applied only while the left edge lies within Margin of the client's edge, so
    // repeated updates do not keep narrowing it. For example, a format left of 0 against a client
    // left of 0 becomes 5, and the right edge moves in by 5.
    if (format.left - client.left < Margin) {
        format.left += Margin;
        format.right -= Margin;
        SetFormatRect(format);
    }
    if (hint != HintHelpText)
        return;
    CZulDoc* document = GetZulDocument();
    if (document && document->IsHelpFrozen())
        return;
    if (auto* text = dynamic_cast<HintText*>(hintObject))
        GetEditCtrl().SetWindowText(text->GetText().c_str());
}

BOOL CHelpView::OnCmdUpdate(CCmdUI* cmdUI)
{
    const UINT id = cmdUI->m_nID;
    if (id != ID_EDIT_COPY && id != ID_EDIT_CUT && id != ID_EDIT_PASTE)
        return FALSE;
    // Returning TRUE for Cut and Paste stops the frame from asking the document, so both stay
    // disabled here and only Copy is enabled.
    cmdUI->Enable(id == ID_EDIT_COPY);
    return TRUE;
}

BOOL CHelpView::OnCmdMsg(UINT id)
{
    if (id == ID_EDIT_COPY) {
        GetEditCtrl().SendMessage(WM_COPY);
        return TRUE;
    }
    CZulDoc* document = GetZulDocument();
    return document && document->ActivatePane(this, id) ? TRUE : FALSE;
}

LRESULT CHelpView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLOREDIT && reinterpret_cast<HWND>(lParam) == GetEditCtrl().m_hWnd) {
        if (CDC* context = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            context->SetBkMode(TRANSPARENT);
        // The edit paints its background with this brush, and the TRANSPARENT mode lets it show
        // behind the text.
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(*Brushes().Get(true)));
    }
    return CRichEditView::WindowProc(message, wParam, lParam);
}
