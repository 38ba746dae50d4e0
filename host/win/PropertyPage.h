#pragma once
// CPropertyPage: one page of a property sheet, a dialog built from its template as a hidden
// child of the sheet when the page is first shown. Its caption (the tab's text) is the
// template's caption. The sheet tells it: OnSetActive when it is shown, OnKillActive before
// another page is shown or the sheet's OK or Apply acts (FALSE keeps it shown), OnApply
// (which calls OnOK) on OK and Apply, OnReset (which calls OnCancel) on Cancel.
//
// A button of the page with id IDOK or IDCANCEL runs the page's OnOK or OnCancel, which do
// nothing unless the page overrides them; the page never ends a modal loop itself.

#include "host/win/Dialog.h"

#include <string>

class CPropertySheet;

constexpr DWORD PSP_HASHELP = 0x0020;

struct PROPSHEETPAGE {
    DWORD dwFlags = PSP_HASHELP;
};

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId);

    PROPSHEETPAGE m_psp;

    // The tab's text: the template's caption.
    std::string GetCaption() const;
    // The page's template, or null when its id names none.
    const DialogTemplate* GetTemplate() const { return Template(); }
    // Enables the sheet's Apply button (the page has changes to apply).
    void SetModified(BOOL changed = TRUE);
    // The sheet the page is on, while its window exists.
    CPropertySheet* GetSheet() const;

    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    virtual BOOL OnApply()
    {
        OnOK();
        return TRUE;
    }
    virtual void OnReset() { OnCancel(); }
    void OnOK() override {}
    void OnCancel() override {}
    // Pages run only inside their sheet.
    int DoModal() override { return -1; }

    // Makes the page's window as a hidden child of the sheet (the sheet calls it).
    BOOL CreatePage(CPropertySheet* sheet);

private:
    CPropertySheet* sheet_ = nullptr;
};
