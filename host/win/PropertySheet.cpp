/*
 * Builds and runs the tabbed sheet. DoModal calls Build, which sizes the sheet in dialog units
 * from the largest page template and makes the window, buttons, tab strip and first page; then
 * ModalWindowScope runs it. Page changes from the strip, the keys or SetActivePage go through
 * ShowPage once the shown page's OnKillActive agrees. `active_` is the shown page's index, or -1
 * before a build and after the put-away. `modified_` holds the pages that reported changes and
 * enables Apply.
 */
#include "host/win/PropertySheet.h"
#include "host/win/DialogPlacement.h"

#include "host/win/BuiltInClasses.h"
#include "host/win/ModalWindow.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>

namespace {
// Layout in dialog units: margins, the tab strip's head, the buttons.
constexpr short kMargin = 7;
constexpr short kTabHead = 14;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 6;

HFONT SheetFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Converts a rectangle from dialog units to pixels with the sheet's font, so the layout scales
// with that font.
RECT Pixels(short x, short y, short cx, short cy) { return DialogUnitsToPixels(SheetFont(), x, y, cx, cy); }
} // namespace

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : title_(caption ? caption : ""), parent_(parent), firstPage_(selectPage)
{
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Null and already added pages are ignored; a page added after the build gets its tab at the
    // end of the strip.
    if (!page || GetPageIndex(page) >= 0)
        return;
    pages_.push_back(page);
    if (m_hWnd)
        tabs_.InsertItem(GetPageCount(), page->GetCaption().c_str());
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    // An index out of range, -1 included, gives null, so callers may pass `active_` unchecked.
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Before the window exists, the page chosen to show first is reported.
    if (m_hWnd)
        return GetPage(active_);
    return GetPage(static_cast<int>(firstPage_));
}

void CPropertySheet::SetTitle(const char* text, UINT style)
{
    title_ = text ? text : "";
    if (style & PSH_PROPTITLE) {
        m_psh.dwFlags |= PSH_PROPTITLE;
        // The prefix is built from the new text on each call, so it never doubles.
        title_ = "Properties for " + title_;
    } else {
        m_psh.dwFlags &= ~PSH_PROPTITLE;
    }
    if (m_hWnd)
        SetWindowText(title_.c_str());
}

void CPropertySheet::AddButton(CButton& button, const char* text, int id, DWORD style, int& x, int y)
{
    button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                  Pixels(static_cast<short>(x), static_cast<short>(y), kButtonWidth, kButtonHeight), this,
                  static_cast<UINT>(id));
    button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(SheetFont()), FALSE);
    // Moves `x` past this button and a gap, so the next call places its button to the right.
    x += kButtonWidth + kButtonGap;
}

bool CPropertySheet::Build()
{
    // A sheet without pages, or one already built, fails; DoModal then returns -1.
    if (m_hWnd || pages_.empty())
        return false;
    // The pages' area is as large as the largest page.
    short pageWidth = 0;
    short pageHeight = 0;
    for (CPropertyPage* page : pages_) {
        const DialogTemplate* dialog = page->GetTemplate();
        // Any page without a template fails the build before any window is made.
        if (!dialog)
            return false;
        pageWidth = std::max(pageWidth, dialog->cx);
        pageHeight = std::max(pageHeight, dialog->cy);
    }
    const bool apply = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
    const bool help = (m_psh.dwFlags & PSH_HASHELP) != 0;
    const int buttons = 2 + (apply ? 1 : 0) + (help ? 1 : 0);
    const short tabWidth = static_cast<short>(pageWidth + 8);
    const short tabHeight = static_cast<short>(pageHeight + kTabHead + 6);
    // For example, with pages 200 units wide and all four buttons, `tabWidth` is 208 and the
    // buttons need 4 * 56 = 224, so `width` is 224 + 14 = 238.
    const short width = static_cast<short>(std::max<int>(tabWidth, buttons * (kButtonWidth + kButtonGap)) + 2 * kMargin);
    const short buttonsY = static_cast<short>(kMargin + tabHeight + kMargin);
    const short height = static_cast<short>(buttonsY + kButtonHeight + kMargin);

    RegisterTabControlClass();
    HWND owner = parent_ ? parent_->m_hWnd : nullptr;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const RECT place = DialogScreenRect(Pixels(0, 0, width, height), style, owner);
    if (!Windows().Create(this, WS_EX_CONTROLPARENT, kDialogClassName, title_.c_str(), style, place, owner, 0, nullptr))
        return false;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(SheetFont()), FALSE);
    // The buttons, then the tab strip: the tab order goes from the page shown (which lies on
    // top of them all) to the buttons, to the strip and back to the page.
    int x = width - kMargin - buttons * kButtonWidth - (buttons - 1) * kButtonGap;
    AddButton(ok_, "OK", IDOK, BS_DEFPUSHBUTTON, x, buttonsY);
    AddButton(cancel_, "Cancel", IDCANCEL, BS_PUSHBUTTON, x, buttonsY);
    if (apply) {
        AddButton(apply_, "&Apply", ID_APPLY_NOW, BS_PUSHBUTTON, x, buttonsY);
        // Apply starts disabled until a page reports a change.
        apply_.EnableWindow(FALSE);
    }
    if (help)
        AddButton(help_, "Help", IDHELP, BS_PUSHBUTTON, x, buttonsY);
    tabs_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, Pixels(kMargin, kMargin, tabWidth, tabHeight), this,
                 AFX_IDC_TAB_CONTROL);
    tabs_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(SheetFont()), FALSE);
    for (int i = 0; i < GetPageCount(); ++i)
        tabs_.InsertItem(i, pages_[static_cast<std::size_t>(i)]->GetCaption().c_str());
    // The page area lies inside the strip, 4 units in from its left and below its head.
    pageRect_ = Pixels(kMargin + 4, kMargin + kTabHead, pageWidth, pageHeight);

    // Reset so that ShowPage hides no page from an earlier run and old changes do not enable
    // Apply.
    active_ = -1;
    modified_.clear();
    // A `selectPage` out of range falls back to the first page.
    const int first = firstPage_ < pages_.size() ? static_cast<int>(firstPage_) : 0;
    if (!ShowPage(first)) {
        // When the first page cannot be made, the sheet is destroyed and the build fails.
        DestroyWindow();
        return false;
    }
    OnInitDialog();
    // A sheet that its initialisation left at its owner's origin goes over the owner's middle.
    if (m_hWnd)
        CentreUnplacedDialog(m_hWnd, place);
    return m_hWnd != nullptr;
}

bool CPropertySheet::ShowPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    // A page picked with the tab strip's keys leaves the focus on the strip, also when the
    // page is made now (a dialog's creation gives its first control the focus).
    const bool onTabs = tabs_.m_hWnd && ::GetFocus() == tabs_.m_hWnd;
    if (!page->m_hWnd) {
        if (!page->CreatePage(this))
            return false;
        if (onTabs && ::GetFocus() != tabs_.m_hWnd)
            tabs_.SetFocus();
        // On the tab strip's pane, over the strip.
        ::SetWindowPos(page->m_hWnd, HWND_TOP, pageRect_.left, pageRect_.top, pageRect_.right - pageRect_.left,
                       pageRect_.bottom - pageRect_.top, SWP_NOREDRAW);
    }
    // The old page is hidden only when it differs from the one shown; showing the same index again
    // just reshows it.
    if (CPropertyPage* old = GetPage(active_); old && old != page && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    active_ = index;
    tabs_.SetCurSel(index);
    // Called before the page is shown; its result is ignored.
    page->OnSetActive();
    if (page->m_hWnd)
        page->ShowWindow(SW_SHOW);
    UpdateHelpButton();
    return true;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* message)
{
    // Only Ctrl-held keys count, and only with two or more pages; a negative GetKeyState means the
    // key is down.
    if (!message || message->message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetPageCount() < 2)
        return FALSE;
    const WPARAM key = message->wParam;
    if (key != VK_TAB && key != VK_NEXT && key != VK_PRIOR)
        return FALSE;
    const bool back = key == VK_PRIOR || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0);
    const int count = GetPageCount();
    // Wraps both ways: with 3 pages, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives
    // 0.
    const int wanted = ((active_ < 0 ? 0 : active_) + (back ? count - 1 : 1)) % count;
    if (SetActivePage(wanted)) {
        tabs_.SetCurSel(active_);
        if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd)
            if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE))
                ::SetFocus(first);
    }
    // TRUE even when the page refused to change, so the key is consumed either way.
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return FALSE;
    if (!m_hWnd) {
        // Before the build, it only records which page to show first.
        firstPage_ = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == active_)
        return TRUE;
    // The shown page may veto leaving; it then stays.
    if (CPropertyPage* old = GetPage(active_); old && old->m_hWnd && !old->OnKillActive())
        return FALSE;
    return ShowPage(index) ? TRUE : FALSE;
}

void CPropertySheet::UpdateHelpButton()
{
    if (!help_.m_hWnd)
        return;
    CPropertyPage* page = GetPage(active_);
    // Help is enabled only when the shown page has PSP_HASHELP.
    help_.EnableWindow(page && (page->m_psp.dwFlags & PSP_HASHELP) ? TRUE : FALSE);
}

void CPropertySheet::PageModified(CPropertyPage* page, bool changed)
{
    // Erasing first keeps each page in the list at most once.
    std::erase(modified_, page);
    if (changed)
        modified_.push_back(page);
    if (apply_.m_hWnd)
        apply_.EnableWindow(modified_.empty() ? FALSE : TRUE);
}

bool CPropertySheet::ApplyAll()
{
    // The shown page is validated first; a refusal stops before any OnApply.
    if (CPropertyPage* page = GetPage(active_); page && page->m_hWnd && !page->OnKillActive())
        return false;
    for (CPropertyPage* page : pages_)
        if (page->m_hWnd && !page->OnApply())
            return false;
    modified_.clear();
    if (apply_.m_hWnd)
        apply_.EnableWindow(FALSE);
    return true;
}

void CPropertySheet::ResetAll()
{
    for (CPropertyPage* page : pages_)
        if (page->m_hWnd)
            page->OnReset();
}

int CPropertySheet::DoModal()
{
    HWND previousFocus = ::GetFocus();
    if (!Build())
        return -1;
    // The put-away destroys the sheet and clears `active_`, so a later build starts with no shown
    // page.
    ModalWindowScope modal(m_hWnd, previousFocus, [this](HWND window) {
        ::DestroyWindow(window);
        active_ = -1;
    });
    // IDCANCEL is the result whenever the loop ends without one.
    return modal.Run(IDCANCEL);
}

void CPropertySheet::EndDialog(int result)
{
    // Only records the result; the modal loop ends on its next pass.
    if (m_hWnd)
        Windows().EndModalLoop(m_hWnd, result);
}

HICON CPropertySheet::SetIcon(HICON icon, BOOL big)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CPropertySheet::GetIcon(BOOL big) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The icons are kept in the sheet's own slots; WM_SETICON returns the icon it replaces.
    if (message == WM_SETICON) {
        HICON& slot = wParam == ICON_BIG ? bigIcon_ : smallIcon_;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    if (message == WM_GETICON)
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? bigIcon_ : smallIcon_);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only button clicks are handled here; every other command goes to CWnd.
    if (HIWORD(wParam) != BN_CLICKED)
        return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDOK:
        // OK ends the sheet only when every apply succeeded; otherwise the sheet stays open.
        if (ApplyAll())
            EndDialog(IDOK);
        return TRUE;
    case IDCANCEL:
        ResetAll();
        EndDialog(IDCANCEL);
        return TRUE;
    case ID_APPLY_NOW: ApplyAll(); return TRUE;
    // Help is consumed without acting.
    case IDHELP: return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != tabs_.m_hWnd)
        return CWnd::OnNotify(wParam, lParam, result);
    if (header->code == TCN_SELCHANGING) {
        CPropertyPage* page = GetPage(active_);
        *result = page && page->m_hWnd && !page->OnKillActive() ? TRUE : FALSE;
        return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
        const int wanted = tabs_.GetCurSel();
        // When the picked page cannot be shown, the strip's selection goes back to the shown page.
        if (!ShowPage(wanted))
            tabs_.SetCurSel(active_);
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
