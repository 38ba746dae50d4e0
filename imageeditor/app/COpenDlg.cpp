/*
 * Builds and runs the Open dialog. Its template is registered in code the first time a dialog is
 * constructed. The paths start from the constructor's arguments and are read back whole from the
 * edits on OK. They are kept only once both fit the path limit and both files exist; until then
 * the dialog stays open. A script path is proposed from the image path at start-up, after browsing
 * for an image, and when the image edit loses the focus.
 */
#include "imageeditor/app/COpenDlg.h"

#include <algorithm>

#include "base/PathLimit.h"
#include "host/win/FileDialog.h"
#include "host/win/WindowApi.h"
#include "imageeditor/document/ZulPaths.h"

void RegisterOpenDialogTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Open";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 302;
    dialog.cy = 102;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    // The labels take id -1 because no code looks them up; the edits and buttons use the ids that
    // OnCommand and EditText test.
    dialog.items = {
        {"Static", "Binary Data File:", -1, WS_VISIBLE, 0, 7, 7, 200, 8},
        {"Edit", "", COpenDlg::IDC_IMAGE_PATH, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 18, 264, 12},
        {"Button", "...", COpenDlg::IDC_BROWSE_IMAGE, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 275, 18, 20, 12},
        {"Static", "Zul Script File: ", -1, WS_VISIBLE, 0, 7, 37, 200, 8},
        {"Edit", "", COpenDlg::IDC_SCRIPT_PATH, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 48, 264, 12},
        {"Button", "...", COpenDlg::IDC_BROWSE_SCRIPT, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 275, 48, 20, 12},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 190, 78, 50, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 245, 78, 50, 14},
    };
    RegisterDialogTemplate(COpenDlg::IDD, std::move(dialog));
}

COpenDlg::COpenDlg(CWnd* owner, std::string imagePath, std::string scriptPath)
    : CDialog(IDD, owner), imagePath_(std::move(imagePath)), scriptPath_(std::move(scriptPath))
{
    // The template is registered only once per process; later dialogs find it already there.
    if (!FindDialogTemplate(IDD))
        RegisterOpenDialogTemplate();
}

BOOL COpenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_IMAGE_PATH, imagePath_.c_str());
    SetDlgItemText(IDC_SCRIPT_PATH, scriptPath_.c_str());
    // The proposal reads the edits, so it has to follow the two SetDlgItemText calls; an empty
    // image path skips it.
    if (!imagePath_.empty())
        ProposeScript();
    return TRUE;
}

std::string COpenDlg::EditText(int id) const
{
    // The whole text: a path longer than the limit is refused, never cut.
    const HWND edit = ::GetDlgItem(m_hWnd, id);
    // Length plus one leaves room for the terminator that GetWindowText writes; the string is then
    // cut to the count actually copied. A 12-character path gives a 13-byte buffer resized to 12,
    // and a negative count is taken as 0.
    std::string text(static_cast<std::size_t>(std::max(0, ::GetWindowTextLength(edit))) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(0, ::GetWindowText(edit, text.data(), static_cast<int>(text.size())))));
    return text;
}

void COpenDlg::ProposeScript()
{
    const std::string image = EditText(IDC_IMAGE_PATH);
    // A script field that already holds text is never overwritten, and an image that does not
    // exist yields no proposal.
    if (!FileExists(image) || !EditText(IDC_SCRIPT_PATH).empty())
        return;
    // The image's name with the extension zsf; the field is set only when that file exists.
    const std::string script = SetExtension(image, "zsf");
    if (FileExists(script))
        SetDlgItemText(IDC_SCRIPT_PATH, script.c_str());
}

std::string COpenDlg::BrowseForFile(const char* title)
{
    CFileDialog dialog(TRUE, "*", nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       "All Files (*.*)|*.*||", this);
    dialog.SetTitle(title);
    // Cancel gives an empty string, which both browse handlers treat as no choice.
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

BOOL COpenDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_BROWSE_IMAGE && code == BN_CLICKED) {
        const std::string file = BrowseForFile("Select Binary Data File");
        if (!file.empty()) {
            SetDlgItemText(IDC_IMAGE_PATH, file.c_str());
            ProposeScript();
        }
        return TRUE;
    }
    if (id == IDC_BROWSE_SCRIPT && code == BN_CLICKED) {
        const std::string file = BrowseForFile("Select Zul Script File");
        if (!file.empty())
            SetDlgItemText(IDC_SCRIPT_PATH, file.c_str());
        return TRUE;
    }
    // Losing the focus covers a path typed or pasted by hand, which the browse buttons do not see.
    if (id == IDC_IMAGE_PATH && code == EN_KILLFOCUS) {
        ProposeScript();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void COpenDlg::OnOK()
{
    imagePath_ = EditText(IDC_IMAGE_PATH);
    scriptPath_ = EditText(IDC_SCRIPT_PATH);
    // Length is checked before existence, so an over-long path gets its own message rather than
    // the invalid-file one.
    for (const std::string* path : {&imagePath_, &scriptPath_}) {
        if (!PathFits(*path)) {
            MessageBox(DescribeLongPath(*path).c_str(), "ERROR");
            return;
        }
    }
    if (!FileExists(imagePath_)) {
        MessageBox("Please specify a valid Binary Data File", "ERROR");
        return;
    }
    if (!FileExists(scriptPath_)) {
        MessageBox("Please specify a valid Zul Script File", "ERROR");
        return;
    }
    // The early returns above skip EndDialog, so the dialog stays open with the entered text for
    // the user to correct.
    EndDialog(IDOK);
}
