/*
 * Sets up the Multiple Mode page and routes its buttons: Custom Modes and both Calculate buttons
 * go to their handlers, other commands to PlatformPage. OnInitDialog fills the platform list, then
 * runs the platform change once so the dependent lists start filled.
 */
#include "bandwidth/MultiMode.h"

#include "bandwidth/MultiCustom.h"
#include "bandwidth/VymResource.h"

#include "host/win/Application.h"
#include "host/win/PropertySheet.h"

namespace {
// The program's icon, loaded once per process.
HICON ProgramIcon()
{
    // Loaded on the first call and kept in a function-local static; without an application object
    // the system loader is used.
    static HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME)
                                    : LoadIcon(nullptr, MAKEINTRESOURCE(static_cast<WORD>(IDR_MAINFRAME)));
    return icon;
}
} // namespace

MultiMode::MultiMode() : PlatformPage(IDD_MULTIPLE_MODE) {}

BOOL MultiMode::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CUSTOM_MODES: OnCustomModes(); return TRUE;
        case IDC_CALCULATE_TEXT: OnCalculateText(); return TRUE;
        case IDC_CALCULATE_EXCEL: OnCalculateExcel(); return TRUE;
        default: break;
        }
    }
    return PlatformPage::OnCommand(wParam, lParam);
}

BOOL MultiMode::OnInitDialog()
{
    PlatformPage::OnInitDialog();
    if (CWnd* sheet = GetParent()) {
        if (CWnd* ok = sheet->GetDlgItem(IDOK))
            ok->ShowWindow(SW_HIDE);
        if (CWnd* cancel = sheet->GetDlgItem(IDCANCEL))
            cancel->SetWindowText("Close");
        if (auto* propertySheet = dynamic_cast<CPropertySheet*>(sheet)) {
            propertySheet->SetIcon(ProgramIcon(), TRUE);
            propertySheet->SetIcon(ProgramIcon(), FALSE);
        }
    }
    FillPlatforms();
    platform_.ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
    OnSelchangePlatform();
    return TRUE;
}

void MultiMode::OnSelchangePlatform()
{
    // A failed refill skips the memory-frequency and clock updates.
    if (!RefillFromPlatform(true))
        return;
    OnSelchangeMemoryFrequency();
    OnSelchangeGfxClock();
}

void MultiMode::OnCustomModes()
{
    MultiCustom dialog(nullptr);
    // The dialog starts from the stored lines, which are replaced only on OK; Cancel keeps them.
    dialog.modes = customModes_;
    if (dialog.DoModal() == IDOK)
        customModes_ = dialog.modes;
}
