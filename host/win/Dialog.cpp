/*
 * Build turns a template into a window of the dialog class and its controls, placing them in
 * pixels computed from dialog units of the template font, then sends WM_INITDIALOG. DoModal builds
 * the window and hands it to ModalWindowScope. Its loop ends through EndModalLoop, reached from
 * EndDialog or from DialogProc on an OK or Cancel click. CDialog::WindowProc sends WM_INITDIALOG
 * to OnInitDialog, and OnCommand sends OK and Cancel clicks to OnOK and OnCancel. UpdateData runs
 * DoDataExchange and turns a CUserException into FALSE.
 */
#include "host/win/ModalWindow.h"
#include "host/win/Dialog.h"

#include "host/win/Application.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/DialogPlacement.h"
#include "host/win/DisplayDriver.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Holds the default button id of each dialog window, which starts at IDOK and is read and set
// through DM_GETDEFID and DM_SETDEFID.
struct DialogData : ControlData {
    UINT defId = IDOK;
};

// What every dialog does unless its object does otherwise.
LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    DialogData& data = state->ControlDataAs<DialogData>();
    switch (message) {
    // The id goes in the low word and DC_HASDEFID in the high word; for example, IDOK (1) gives
    // MAKELONG(1, DC_HASDEFID).
    case DM_GETDEFID: return MAKELONG(static_cast<WORD>(data.defId), DC_HASDEFID);
    case DM_SETDEFID: data.defId = static_cast<UINT>(wParam); return TRUE;
    // Closing becomes a click on IDCANCEL, so it ends a modal loop with IDCANCEL just as the
    // Cancel button does. lParam is the Cancel control, or null when the dialog has none.
    case WM_CLOSE:
        SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
            Windows().EndModalLoop(window, LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
        if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE))
            SetFocus(first);
        return 0;
    case WM_NEXTDLGCTL:
        // A nonzero low word of lParam means wParam is the control to focus. Otherwise wParam
        // gives the direction: nonzero moves to the previous tab item and zero to the next.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            SetFocus(reinterpret_cast<HWND>(wParam));
        else
            SetFocus(GetNextDlgTabItem(window, GetFocus(), wParam != 0));
        return 0;
    case WM_INITDIALOG: return TRUE;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

WindowClass DialogClass() { return WindowClass{kDialogClassName, DialogProc, [] { return std::make_unique<CDialog>(); }}; }

RECT DialogUnitsToPixels(HFONT font, short x, short y, short cx, short cy)
{
    // The font's average character width over the alphabet (rounded) and its line height.
    const SIZE unit =
        Windows().Driver().TextExtent(FontDescription(font), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Half the average width, rounded, and never below 1. Example: an alphabet 312 pixels wide
    // gives 312 / 26 = 12, then (12 + 1) / 2 = 6, so a cx of 40 units becomes MulDiv(40, 6, 4) =
    // 60 pixels.
    const int baseX = std::max<int>(1, (unit.cx / 26 + 1) / 2);
    const int baseY = unit.cy > 0 ? unit.cy : 1;
    RECT rect;
    rect.left = MulDiv(x, baseX, 4);
    rect.top = MulDiv(y, baseY, 8);
    rect.right = rect.left + MulDiv(cx, baseX, 4);
    rect.bottom = rect.top + MulDiv(cy, baseY, 8);
    return rect;
}

HBRUSH GetDialogBackground(HWND dialog, HDC dc)
{
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), templateId_(templateId) {}

CDialog::CDialog(const DialogTemplate& dialog, CWnd* parent) : m_pParentWnd(parent), given_(&dialog) {}

const DialogTemplate* CDialog::Template() const { return given_ ? given_ : FindDialogTemplate(templateId_); }

bool CDialog::Build(CWnd* parent, bool asChild)
{
    if (m_hWnd)
        return false;
    // A dialog with no given template and id 0 builds from an empty template. A nonzero id that is
    // not registered makes the build fail.
    static const DialogTemplate empty;
    const DialogTemplate* dialog = Template();
    if (!dialog) {
        if (templateId_ != 0)
            return false;
        dialog = &empty;
    }
    font_.DeleteObject();
    // A template without a font lays its dialog out in the system font's units (8 x 16
    // pixels a character), and its controls write in the system font.
    HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (!dialog->fontFace.empty()) {
        // The point size becomes a negative pixel height at 96 per inch: 8 points gives -MulDiv(8,
        // 96, 72) = -11. The font is kept in font_ so that it lives as long as the dialog.
        font_.CreateFont(-MulDiv(dialog->pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                         0, dialog->fontFace.c_str());
        font = font_;
    }
    RECT rect = DialogUnitsToPixels(font, dialog->x, dialog->y, dialog->cx, dialog->cy);
    DWORD style = dialog->style;
    DWORD exStyle = dialog->exStyle;
    // A dialog inside another one (a property sheet's page) is a control parent: its
    // controls stand in the outer dialog's tab order in its place.
    if (asChild) {
        style = (style & ~WS_POPUP) | WS_CHILD;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    else if (!(style & WS_CHILD))
        style |= WS_POPUP;
    HWND owner = parent ? parent->m_hWnd : nullptr;
    const bool topLevel = !(style & WS_CHILD);
    if (topLevel)
        rect = DialogScreenRect(rect, style, owner);
    // The window is always created hidden. Create shows it afterwards when the template has
    // WS_VISIBLE.
    if (!Windows().Create(this, exStyle, kDialogClassName, dialog->caption.c_str(), style & ~WS_VISIBLE, rect,
                          owner, 0, nullptr))
        return false;
    if (topLevel && (style & DS_CENTER))
        CentreWindow(m_hWnd);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const DialogItemTemplate& item : dialog->items) {
        RECT place = DialogUnitsToPixels(font, item.x, item.y, item.cx, item.cy);
        HWND control = Windows().Create(nullptr, item.exStyle, item.className.c_str(), item.text.c_str(),
                                        item.style | WS_CHILD, place, m_hWnd, item.id, nullptr);
        // One control that cannot be created destroys the dialog and fails the whole build.
        if (!control) {
            std::fprintf(stderr, "[%s] cannot create control %d of class \"%s\"\n", dialog->caption.c_str(), item.id,
                         item.className.c_str());
            DestroyWindow();
            return false;
        }
        ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The first tab item is passed to WM_INITDIALOG as wParam. The rectangle is recorded before
    // the handler runs so that CentreUnplacedDialog can tell whether the handler moved the dialog.
    HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
    RECT placed{};
    ::GetWindowRect(m_hWnd, &placed);
    // A TRUE answer asks for the default focus. m_hWnd is checked again because the handler may
    // have destroyed the window.
    if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first)) && m_hWnd) {
        if (HWND focus = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE))
            ::SetFocus(focus);
    }
    if (topLevel && m_hWnd)
        CentreUnplacedDialog(m_hWnd, placed);
    return m_hWnd != nullptr;
}

int CDialog::DoModal()
{
    HWND previousFocus = ::GetFocus();
    // Without a parent the dialog belongs to the application's main window, which it
    // disables while it runs, as every modal dialog does its owner.
    CWnd* owner = m_pParentWnd;
    // The main window is used only when it is not this dialog and its window still exists.
    if (!owner)
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd != this && app->m_pMainWnd &&
                                        ::IsWindow(app->m_pMainWnd->m_hWnd))
            owner = app->m_pMainWnd;
    if (!Build(owner))
        return -1;
    ModalWindowScope modal(m_hWnd, previousFocus, ModalWindowScope::Destroy);
    return modal.Run(IDCANCEL);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    // given_ is cleared so that Template() looks up the new id rather than a template given
    // earlier.
    templateId_ = templateId;
    given_ = nullptr;
    m_pParentWnd = parent;
    if (!Build(parent))
        return FALSE;
    if (const DialogTemplate* dialog = Template(); dialog && (dialog->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    if (m_hWnd)
        Windows().EndModalLoop(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    // By default, the initial member values are written into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open; Fail has already focused the offending control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_INITDIALOG is answered by OnInitDialog, and its BOOL answer is what Build checks before
    // setting the default focus.
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // Only button clicks are handled here; any other notification answers FALSE.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}
