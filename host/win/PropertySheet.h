#pragma once
// CPropertySheet: a modal dialog of pages behind a strip of tabs, one tab per page in the
// order added, with the buttons OK, Cancel, Apply (unless PSH_NOAPPLYNOW; enabled while a
// page is modified) and Help (with PSH_HASHELP; enabled when the shown page has
// PSP_HASHELP), in that order, below the pages. The sheet is a dialog ("#32770") whose text
// is its title; its buttons have the ids IDOK, IDCANCEL, ID_APPLY_NOW and IDHELP.
//
// DoModal makes the sheet and the page to show first; other pages get their windows when
// first shown, and a page that is not shown is hidden. The user changes pages by picking a
// tab; the page shown asks OnKillActive first. OK: OnKillActive of the page shown, then
// OnApply of every page that has a window, then the sheet ends with IDOK; Apply does the
// same without ending; Cancel (and closing the sheet): OnReset of every page that has a
// window, then IDCANCEL. The sheet and the pages' windows are destroyed when DoModal
// returns; the page objects stay.

#include "host/win/Button.h"
#include "host/win/Font.h"
#include "host/win/Icon.h"
#include "host/win/PropertyPage.h"
#include "host/win/TabControl.h"

#include <string>
#include <vector>

constexpr DWORD PSH_PROPTITLE = 0x00000001;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;

constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDHELP = 9;
// The id of the sheet's tab strip.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

struct PROPSHEETHEADER {
    DWORD dwFlags = PSH_HASHELP;
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(const char* caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    // Shows the page (asking the page shown first); FALSE when it stays.
    BOOL SetActivePage(int index);
    // The title; with PSH_PROPTITLE it reads "Properties for <text>".
    void SetTitle(const char* text, UINT style = 0);
    CTabCtrl* GetTabControl() { return m_hWnd ? &tabs_ : nullptr; }

    virtual int DoModal();
    // Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab and Ctrl+PageUp the
    // previous one (both wrap); the new page's first control takes the focus.
    BOOL PreTranslateMessage(MSG* message) override;
    // After the sheet's window, tabs, buttons and first page exist.
    virtual BOOL OnInitDialog() { return TRUE; }
    void EndDialog(int result);

    HICON SetIcon(HICON icon, BOOL big);
    HICON GetIcon(BOOL big) const;

    // A page reports a change (Apply becomes enabled while any page is modified).
    void PageModified(CPropertyPage* page, bool changed);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool Build();
    void AddButton(CButton& button, const char* text, int id, DWORD style, int& x, int y);
    bool ShowPage(int index);
    bool ApplyAll();
    void ResetAll();
    void UpdateHelpButton();

    std::string title_;
    CWnd* parent_;
    UINT firstPage_;
    std::vector<CPropertyPage*> pages_;
    std::vector<CPropertyPage*> modified_;
    int active_ = -1;
    CTabCtrl tabs_;
    CButton ok_;
    CButton cancel_;
    CButton apply_;
    CButton help_;
    RECT pageRect_{};
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};
