#pragma once
// CFileDialog: the system's dialog that asks for a file to open or to save under. A driver
// with a user shows the desktop's file dialog (DisplayDriver::ShowFileDialog); otherwise it
// is a modal dialog like any other, so the user who is not there answers it through the
// answerer: its caption is the title, the file name is typed into the edit with id
// FileNameEditId, and OK (1) or Cancel (2) end it. OK checks the name as the flags ask
// (OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_OVERWRITEPROMPT) and keeps the dialog open
// after a box when the check fails; a name longer than the path limit is refused the same way.
// The chosen path is model text (code page 1252); the desktop's choice of a name that the
// model cannot hold is refused with a box and the desktop's dialog is shown again.

#include <string>

#include "host/win/Dialog.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog : public CDialog {
public:
    // The edit that holds the file name.
    static constexpr int FileNameEditId = 1152;

    // `filter` is the pairs of description and pattern separated by '|', ended by "||".
    CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);

    // The caption (m_ofn.lpstrTitle in the platform's terms).
    void SetTitle(const char* title) { title_ = title ? title : ""; }
    const std::string& GetTitle() const { return title_; }
    DWORD GetFlags() const { return flags_; }
    const std::string& GetFilter() const { return filter_; }
    const std::string& GetDefaultExtension() const { return defaultExtension_; }
    bool IsOpenDialog() const { return open_; }

    int DoModal() override;
    // The chosen file after OK.
    std::string GetPathName() const { return path_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Checks the name as the flags ask (telling the user why not) and keeps it on success.
    bool Accept(const std::string& text);

    bool open_;
    std::string defaultExtension_;
    std::string path_;
    DWORD flags_;
    std::string filter_;
    std::string title_;
    DialogTemplate template_;
};
