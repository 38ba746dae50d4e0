#pragma once
// The help pane across the bottom of a document window: a read-only text that shows the
// help of the row under the mouse or with the focus, unless help is frozen.

#include "host/win/RichEditView.h"

class CZulDoc;

class CHelpView : public CRichEditView {
public:
    enum : UINT { ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_EDIT_PASTE = 57637 };

    CHelpView();
    // The pane with the normal row font.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* createParams = nullptr) override;

    CZulDoc* GetZulDocument() const;
    // Every hint keeps a margin of 5 pixels on each side; hint 2 sets the text (the hint's
    // object) unless help is frozen.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // Copy, F6 and Shift+F6.
    BOOL OnCmdMsg(UINT id) override;
    // Copy is enabled in the help pane, Cut and Paste are not.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;

protected:
    // The pane's text stands on the pale yellow help brush, drawn without a background of
    // its own (the edit's colour request).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
