/*
 * Asks the user for a file name, through the desktop's dialog when the driver has a user and no
 * answerer is set, or otherwise through a small built-in modal dialog. Every name either route
 * yields goes through Accept, which adds the default extension, checks the path limit and the
 * flags, and stores the name only when every check passes. A refused name keeps the asking going:
 * the desktop's dialog is shown again, and the built-in one stays open.
 */
#include "host/win/FileDialog.h"

#include "base/PathLimit.h"
#include "host/win/DisplayDriver.h"
#include "host/win/FileSystemName.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
// The extension to add to a name without one; none for a pattern such as "*".
std::string WithDefaultExtension(const std::string& name, const std::string& extension)
{
    // A wildcard extension such as "*" cannot name a file, so the name is kept as typed.
    if (extension.empty() || extension.find_first_of("*?") != std::string::npos)
        return name;
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    // Only a dot after the last separator counts as an extension: "dir.v2/report" with "txt" has
    // its dot at 3, before the slash at 6, so it becomes "dir.v2/report.txt".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return name;
    return name + "." + extension;
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CDialog(template_, parent), open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension ? defaultExtension : ""), path_(fileName ? fileName : ""),
      flags_(flags), filter_(filter ? filter : ""), title_(openFileDialog ? "Open" : "Save As")
{
}

int CFileDialog::DoModal()
{
    if (!Windows().Answerer() && Windows().Driver().HasUser()) {
        FileDialogRequest request{m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, open_, title_, path_,
                                  filter_, defaultExtension_};
        // The desktop's dialog, asked again while the chosen name fails the flags' checks. Its
        // answer is the file system's name, which enters the model as its text.
        while (std::optional<std::string> chosen = Windows().Driver().ShowFileDialog(request)) {
            // An empty answer means the user cancelled; no answer at all ends the loop and falls
            // through to the built-in dialog below.
            if (chosen->empty())
                return IDCANCEL;
            // A name the model text cannot hold is warned about, and the desktop's dialog is shown
            // again with the unchanged request.
            const std::optional<std::string> name = ModelPathOf(*chosen);
            if (!name) {
                MessageBox(DescribeNameNotHeld(*chosen).c_str(), title_.c_str(), MB_OK | MB_ICONWARNING);
                continue;
            }
            if (Accept(*name))
                return IDOK;
            // The refused name becomes the starting name when the desktop's dialog reappears.
            request.fileName = *name;
        }
    }

    // Rebuilt on each call, so a title set since construction shows in the caption.
    template_ = DialogTemplate{};
    template_.caption = title_;
    template_.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    template_.cx = 280;
    template_.cy = 60;
    template_.fontFace = "MS Shell Dlg";
    template_.items = {
        {"Static", "File &name:", -1, WS_VISIBLE, 0, 7, 10, 40, 8},
        {"Edit", "", FileNameEditId, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, 0, 50, 8, 220, 12},
        {"Button", open_ ? "&Open" : "&Save", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 160, 36, 50, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 220, 36, 50, 14},
    };
    return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(FileNameEditId, path_.c_str());
    return TRUE;
}

void CFileDialog::OnOK()
{
    // The whole name typed: a longer one is refused, never cut.
    const HWND edit = ::GetDlgItem(m_hWnd, FileNameEditId);
    // The extra char leaves room for the terminator that GetWindowText writes; the string is then
    // cut to the count it reports, and a negative count leaves it empty.
    std::string text(static_cast<std::size_t>(std::max(0, ::GetWindowTextLength(edit))) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(0, ::GetWindowText(edit, text.data(), static_cast<int>(text.size())))));
    // An empty name, or one Accept refused, leaves the dialog open.
    if (!text.empty() && Accept(text))
        EndDialog(IDOK);
}

bool CFileDialog::Accept(const std::string& text)
{
    const std::string name = WithDefaultExtension(text, defaultExtension_);
    if (!PathFits(name)) {
        MessageBox(DescribeLongPath(name).c_str(), title_.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The error_code overloads do not throw; a failed query reads as false, so an unreadable file
    // counts as missing.
    std::error_code error;
    const std::filesystem::path path(FileSystemName(name));
    const bool exists = std::filesystem::is_regular_file(path, error);
    if ((flags_ & OFN_FILEMUSTEXIST) && !exists) {
        MessageBox((name + "\nFile not found.\nPlease verify the correct file name was given.").c_str(),
                   title_.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // A bare name has no parent path and skips this check.
    if ((flags_ & OFN_PATHMUSTEXIST) && path.has_parent_path() &&
        !std::filesystem::is_directory(path.parent_path(), error)) {
        MessageBox((name + "\nPath does not exist.\nPlease verify the correct path was given.").c_str(),
                   title_.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Only a save dialog asks, and only for a file that is already there; any answer but Yes
    // refuses the name.
    if (!open_ && (flags_ & OFN_OVERWRITEPROMPT) && exists &&
        MessageBox((name + " already exists.\nDo you want to replace it?").c_str(), title_.c_str(),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    // Set only after every check passed, so a refusal leaves GetPathName returning the earlier
    // name.
    path_ = name;
    return true;
}
