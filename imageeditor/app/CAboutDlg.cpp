/*
 * Builds and runs the product's about box, which also serves as a timed splash screen.
 * RegisterAboutDialogTemplate lays out the statics of both modes, and the constructor registers it
 * when no template has the dialog's id, then creates the fonts. OnInitDialog centres the box,
 * fills texts from the module's version resource and string table, loads the bitmaps and sets
 * fonts. It then shows one mode's controls and hides the other's. CtlColor picks colours per
 * control, and WindowProc closes the box on any key or mouse press, or when the splash timer
 * fires.
 */
#include "imageeditor/app/CAboutDlg.h"

#include <cstdio>
#include <sstream>

#include "host/win/Application.h"
#include "host/win/Dc.h"
#include "host/win/Static.h"
#include "host/win/StringTable.h"
#include "host/win/WindowApi.h"
#include "imageeditor/app/ZulStrings.h"
#include "scriptvalues/VersionInfo.h"

namespace {
struct FontSpec {
    int height;
    const char* face;
};
// ControlFonts refers to these entries by position, and the constructor builds fonts_ by the same
// position; for example, index 0, 36-high Arial Black, is the product name's font.
constexpr FontSpec FontSpecs[] = {{36, "Arial Black"}, {22, "Arial Black"}, {16, "Arial"},
                                  {13, "Arial"},       {13, "Arial"},       {14, "Arial"}};

// Which font (index into FontSpecs) each text uses.
struct ControlFont {
    int id;
    int font;
};
constexpr ControlFont ControlFonts[] = {
    {CAboutDlg::IDC_LEGAL, 3},        {CAboutDlg::IDC_SPLASH_LEGAL, 3}, {CAboutDlg::IDC_SPLASH_CREDIT, 4},
    {CAboutDlg::IDC_SPLASH_COMPANY, 4}, {CAboutDlg::IDC_CREDIT, 5},     {CAboutDlg::IDC_COMPANY, 5},
    {CAboutDlg::IDC_VERSION, 2},      {CAboutDlg::IDC_PRODUCT_TITLE, 1}, {CAboutDlg::IDC_PRODUCT_NAME, 0},
};

constexpr COLORREF Black = 0x000000;
constexpr COLORREF White = 0xFFFFFF;
} // namespace

void RegisterAboutDialogTemplate()
{
    // No font of its own: the box is laid out in the system font's units, 470 x 260 pixels,
    // in which its pictures fill their statics.
    DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_MODALFRAME;
    dialog.cx = 235;
    dialog.cy = 130;
    auto text = [](int id, short x, short y, short cx, short cy) {
        return DialogItemTemplate{"Static", "", id, WS_VISIBLE, 0, x, y, cx, cy};
    };
    dialog.items = {
        text(CAboutDlg::IDC_BAR, 0, 0, 235, 3),
        text(CAboutDlg::IDC_LEGAL, 60, 96, 170, 16),
        text(CAboutDlg::IDC_SPLASH_LEGAL, 60, 96, 170, 16),
        text(CAboutDlg::IDC_SPLASH_CREDIT, 60, 70, 170, 10),
        text(CAboutDlg::IDC_SPLASH_COMPANY, 60, 82, 170, 10),
        text(CAboutDlg::IDC_CREDIT, 60, 70, 170, 10),
        text(CAboutDlg::IDC_COMPANY, 60, 82, 170, 10),
        text(CAboutDlg::IDC_VERSION, 60, 52, 170, 10),
        text(CAboutDlg::IDC_PRODUCT_TITLE, 60, 34, 170, 14),
        DialogItemTemplate{"Static", "", CAboutDlg::IDC_PICTURE, WS_VISIBLE | SS_BITMAP, 0, 8, 8, 40, 40},
        text(CAboutDlg::IDC_PRODUCT_NAME, 60, 8, 170, 24),
        // The splash picture comes after every text that both modes show, so that the
        // product's name, title and version lie over it (the splash's own texts come first).
        DialogItemTemplate{"Static", "", CAboutDlg::IDC_SPLASH_PICTURE, WS_VISIBLE | SS_BITMAP, 0, 50, 3, 185, 127},
        // The pictures on the side panel come before it, so that they lie over it.
        DialogItemTemplate{"Static", "", CAboutDlg::IDC_LOGO, WS_VISIBLE | SS_BITMAP, 0, 8, 100, 40, 24},
        text(CAboutDlg::IDC_SIDE_PANEL, 0, 3, 50, 127),
        text(CAboutDlg::IDC_LINE, 60, 92, 170, 1),
    };
    RegisterDialogTemplate(CAboutDlg::IDD, std::move(dialog));
}

CAboutDlg::CAboutDlg(Mode mode, UINT timeout, CWnd* parent) : CDialog(IDD, parent), mode_(mode), timeout_(timeout)
{
    // The template is registered only when none exists yet, so later boxes reuse it.
    if (!FindDialogTemplate(IDD))
        RegisterAboutDialogTemplate();
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i].CreateFont(FontSpecs[i].height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                             FontSpecs[i].face);
}

std::string CAboutDlg::VersionLine(const char* fileVersion)
{
    std::string a;
    std::string b;
    // Only the first two whitespace-separated words are used; with no version at all, the line is
    // just "VERSION ".
    if (fileVersion) {
        std::istringstream words(fileVersion);
        words >> a >> b;
    }
    std::string version;
    if (fileVersion) {
        char text[256];
        std::snprintf(text, sizeof text, "%s%c %s", a.c_str(), 'e', b.c_str());
        version = text;
    }
    return "VERSION " + version;
}

void CAboutDlg::FillTexts()
{
    VersionInfo version(AfxGetApp() ? AfxGetApp()->m_hInstance : nullptr);
    const char* name = version.GetValue("InternalName");
    // Falls back to "Zul" when the resource has no InternalName.
    SetDlgItemText(IDC_PRODUCT_NAME, name ? name : "Zul");
    SetDlgItemText(IDC_PRODUCT_TITLE, AfxLoadString(IDS_PRODUCT_TITLE).c_str());
    SetDlgItemText(IDC_VERSION, VersionLine(version.GetValue("FILEVERSION")).c_str());
    // Each value lives only until the next query: copy them.
    const char* copyright = version.GetValue("LegalCopyright");
    const std::string copyrightText = copyright ? copyright : "";
    const char* company = version.GetValue("CompanyName");
    const std::string companyText = company ? company : "";
    // trademarks is used before any further query, so it needs no copy.
    const char* trademarks = version.GetValue("LegalTrademarks");
    // The legal and company lines are set only when all three values exist; otherwise those
    // statics keep their empty template text.
    if (copyright && company && trademarks) {
        char legal[1024];
        std::snprintf(legal, sizeof legal, "%s %s. %s.", copyrightText.c_str(), companyText.c_str(), trademarks);
        SetDlgItemText(IDC_SPLASH_LEGAL, legal);
        SetDlgItemText(IDC_LEGAL, legal);
        SetDlgItemText(IDC_SPLASH_COMPANY, companyText.c_str());
        SetDlgItemText(IDC_COMPANY, companyText.c_str());
    }
    // The credit line from the string table goes to the statics of both modes.
    const std::string credit = AfxLoadString(IDS_CREDIT_LINE);
    SetDlgItemText(IDC_SPLASH_CREDIT, credit.c_str());
    SetDlgItemText(IDC_CREDIT, credit.c_str());
}

void CAboutDlg::SetPictures()
{
    HINSTANCE module = AfxGetApp() ? AfxGetApp()->m_hInstance : nullptr;
    // Each static is paired with its bitmap resource; the module is null when there is no
    // application object.
    const std::pair<int, UINT> pictures[] = {
        {IDC_SPLASH_PICTURE, IDB_SPLASH}, {IDC_PICTURE, IDB_PICTURE}, {IDC_LOGO, IDB_LOGO}};
    for (const auto& [control, bitmap] : pictures)
        SendDlgItemMessage(control, STM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(LoadBitmap(module, MAKEINTRESOURCE(static_cast<WORD>(bitmap)))));
}

void CAboutDlg::Show(std::initializer_list<int> ids, bool show)
{
    // Ids with no control are skipped.
    for (int id : ids)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Centred on the main window when there is one, else on the screen.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr; main && main->m_hWnd)
        main->GetWindowRect(&area);
    RECT own;
    GetWindowRect(&own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Centring averages the area's edges: for a 1024-wide screen and a 470-wide box, left = (0 +
    // 1024 - 470) / 2 = 277.
    MoveWindow((area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2, width, height);

    FillTexts();
    SetPictures();
    Show({IDC_LOGO, IDC_PRODUCT_NAME, IDC_PRODUCT_TITLE, IDC_VERSION}, true);
    // Fonts are assigned after the texts are set, and a control that is missing is skipped.
    for (const ControlFont& control : ControlFonts)
        if (CWnd* window = GetDlgItem(control.id))
            window->SetFont(&fonts_[static_cast<std::size_t>(control.font)]);
    if (mode_ == Splash) {
        Show({IDC_SPLASH_LEGAL, IDC_SPLASH_CREDIT, IDC_SPLASH_COMPANY, IDC_SPLASH_PICTURE}, true);
        Show({IDC_LEGAL, IDC_CREDIT, IDC_COMPANY, IDC_LINE}, false);
        // Only splash mode starts the timer that WindowProc uses to close the box after timeout_.
        timer_ = SetTimer(SplashTimer, timeout_);
    } else {
        Show({IDC_LEGAL, IDC_CREDIT, IDC_COMPANY, IDC_LINE}, true);
        Show({IDC_SPLASH_PICTURE, IDC_SPLASH_LEGAL, IDC_SPLASH_CREDIT, IDC_SPLASH_COMPANY}, false);
    }
    return TRUE;
}

HBRUSH CAboutDlg::CtlColor(CDC& dc, int controlId)
{
    // Returns the brush for the control's background, or nullptr to leave the control to the
    // framework's default.
    switch (controlId) {
    case IDC_BAR:
        dc.SetBkMode(OPAQUE);
        return orange_;
    case IDC_LEGAL:
    case IDC_CREDIT:
    case IDC_COMPANY:
    case IDC_VERSION:
    case IDC_PRODUCT_TITLE:
    case IDC_PRODUCT_NAME:
        dc.SetTextColor(Black);
        dc.SetBkColor(White);
        dc.SetBkMode(OPAQUE);
        return white_;
    case IDC_SPLASH_LEGAL:
    case IDC_SPLASH_CREDIT:
    case IDC_SPLASH_COMPANY:
        // Splash texts draw in white with no background fill, so the splash picture shows through
        // them.
        dc.SetTextColor(White);
        dc.SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    case IDC_SIDE_PANEL:
        dc.SetBkMode(OPAQUE);
        return blue_;
    default:
        return nullptr;
    }
}

LRESULT CAboutDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The DC comes from wParam and the control's id from the handle in lParam; if the DC can't be
    // wrapped or the control has no colours of its own, the message falls through to CDialog.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        // A control asks how it is drawn: the box's colours, else the framework's.
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            if (HBRUSH brush = CtlColor(*dc, ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_CTLCOLORDLG: // the box's own background
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(white_));
    // Any key or mouse press, inside or outside the client area, ends the box with IDOK.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        EndDialog(IDOK);
        return 0;
    case WM_TIMER:
        // Only the splash timer closes the box, and it is killed first so it cannot fire again;
        // other timers go on to CDialog.
        if (wParam == SplashTimer) {
            KillTimer(SplashTimer);
            timer_ = 0;
            EndDialog(IDOK);
            return 0;
        }
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
