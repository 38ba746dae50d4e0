#pragma once
// The Open dialog: the image file and the script file that describes it, each with a browse
// button. Leaving the image field proposes the script of the same name with the extension
// "zsf" when the script field is empty and that file exists. Its paths are model text.

#include <string>

#include "host/win/Dialog.h"

class COpenDlg : public CDialog {
public:
    enum : UINT {
        IDD = 300,
        IDC_IMAGE_PATH = 411,
        IDC_SCRIPT_PATH = 412,
        IDC_BROWSE_IMAGE = 415,
        IDC_BROWSE_SCRIPT = 416,
    };

    COpenDlg(CWnd* owner, std::string imagePath, std::string scriptPath);

    std::string GetImagePath() const { return imagePath_; }
    std::string GetScriptPath() const { return scriptPath_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The whole text of an edit (OK refuses one longer than the path limit).
    std::string EditText(int id) const;
    void ProposeScript();
    // The file chosen in the system's open-file dialog with this title; empty after Cancel.
    std::string BrowseForFile(const char* title);

    std::string imagePath_;
    std::string scriptPath_;
};

// The Open dialog's template (resource 300).
void RegisterOpenDialogTemplate();
