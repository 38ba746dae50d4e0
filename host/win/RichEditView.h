#pragma once
// CRichEditView: a view that shows a multi-line text in an edit control over its whole
// client area, with the edit's formatting rectangle (where the text is laid out inside the
// control). The model lays out no text: the rectangle is kept for the view to adjust, and it
// returns to the control's client area whenever the control changes size.

#include "host/win/Edit.h"
#include "host/win/View.h"

class CRichEditView : public CView {
public:
    // The edit's own styles (ES_*, WS_VSCROLL ...).
    explicit CRichEditView(DWORD editStyle = ES_MULTILINE) : editStyle_(editStyle) {}

    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* createParams = nullptr) override;
    CEdit& GetEditCtrl() { return edit_; }
    const CEdit& GetEditCtrl() const { return edit_; }

    void GetFormatRect(RECT* rect) const { *rect = formatRect_; }
    void SetFormatRect(const RECT& rect) { formatRect_ = rect; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD editStyle_;
    CEdit edit_;
    RECT formatRect_{0, 0, 0, 0};
};

// The rich-edit view that the window is (its program's object), or null.
CRichEditView* RichEditViewOf(HWND window);
