#pragma once
// CDialog: a dialog built from its template (DialogTemplate, found by id or given), run
// modally by DoModal or shown modeless by Create. DoModal returns the EndDialog result:
// IDOK from OnOK (after UpdateData(TRUE) succeeded), IDCANCEL from OnCancel, and IDCANCEL
// when the modal loop ends with nobody to answer it; -1 when the dialog cannot be made.

#include "host/win/DataExchange.h"
#include "host/win/DialogTemplate.h"
#include "host/win/Font.h"
#include "host/win/MessageBox.h"
#include "host/win/Wnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(const DialogTemplate& dialog, CWnd* parent = nullptr);

    virtual int DoModal();
    // Modeless: the window stays until DestroyWindow.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    using CWnd::Create;
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Makes the window from the template and sends WM_INITDIALOG. As a child (a property
    // page) the window is a hidden child of `parent` whatever the template's style says.
    bool Build(CWnd* parent, bool asChild = false);
    const DialogTemplate* Template() const;

private:

    UINT templateId_ = 0;
    const DialogTemplate* given_ = nullptr;
    CFont font_;
};

// The brush that a dialog's background is erased with: the dialog's own answer to
// WM_CTLCOLORDLG (wParam the device context, lParam the dialog), as when it erases its
// background; the face brush when it answers none.
HBRUSH GetDialogBackground(HWND dialog, HDC dc);

// Pixels from dialog units for a dialog of the given font.
RECT DialogUnitsToPixels(HFONT font, short x, short y, short cx, short cy);
