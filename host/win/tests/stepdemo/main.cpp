// A small dialog program for driving host/win end to end from a step file: it asks for a
// name, a colour and whether to shout, confirms, and prints what was chosen. Exit status 0
// after OK, 1 after Cancel.
#include "host/win/Button.h"
#include "host/win/ComboBox.h"
#include "host/win/Dialog.h"
#include "host/win/Edit.h"

#include <cstdio>
#include <string>

namespace {
// The same id ties the template registered in main to the dialog that GreetingDlg's constructor
// opens.
constexpr UINT kGreetingDialog = 100;
constexpr int kName = 1001;
constexpr int kColour = 1002;
constexpr int kShout = 1003;

DialogTemplate GreetingTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Greeting";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 180;
    dialog.cy = 90;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    // Each item gives class, text, id, style, extended style, then x, y, width and height; the
    // labels use id -1 and are never looked up.
    dialog.items = {
        {"Static", "Name:", -1, WS_VISIBLE, 0, 7, 9, 40, 8},
        {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 7, 120, 12},
        {"Static", "Colour:", -1, WS_VISIBLE, 0, 7, 26, 40, 8},
        {"ComboBox", "", kColour, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 50, 24, 120, 60},
        {"Button", "Shout", kShout, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 50, 42, 60, 10},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 68, 50, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 122, 68, 50, 14},
    };
    return dialog;
}

class GreetingDlg : public CDialog {
public:
    GreetingDlg() : CDialog(kGreetingDialog) {}

    std::string name;
    int colour = 0;
    int shout = 0;
    std::string colourName;
    DWORD_PTR colourCode = 0;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        return TRUE;
    }

    // A failed UpdateData(TRUE), an empty name or a No answer each leave the dialog open; the
    // combo's text and data are read only after Yes, before EndDialog.
    void OnOK() override
    {
        if (!UpdateData(TRUE))
            return;
        if (name.empty()) {
            MessageBox("Please enter a name.", "Greeting", MB_OK | MB_ICONEXCLAMATION);
            GetDlgItem(kName)->SetFocus();
            return;
        }
        std::string question = "Greet " + name + "?";
        if (MessageBox(question.c_str(), "Greeting", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        colours_.GetLBText(colour, colourName);
        colourCode = colours_.GetItemData(colour);
        EndDialog(IDOK);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        // colours_ is attached to the combo before the code below uses it.
        DDX_Control(dx, kColour, colours_);
        // The list is filled only when loading into an empty combo, so a later UpdateData(FALSE)
        // doesn't add the colours twice; each item's data is its position plus one, from Red 1 to
        // Blue 3.
        if (!dx->m_bSaveAndValidate && colours_.GetCount() == 0) {
            const char* names[] = {"Red", "Green", "Blue"};
            for (int i = 0; i < 3; ++i)
                colours_.SetItemData(colours_.AddString(names[i]), static_cast<DWORD_PTR>(i + 1));
        }
        DDX_Text(dx, kName, name);
        // When saving, the name is checked against a 20-character limit.
        DDV_MaxChars(dx, name, 20);
        if (dx->m_bSaveAndValidate) {
            colour = colours_.GetCurSel();
            shout = static_cast<int>(IsDlgButtonChecked(kShout));
        } else {
            colours_.SetCurSel(colour);
            CheckDlgButton(kShout, static_cast<UINT>(shout));
        }
    }

private:
    CComboBox colours_;
};
} // namespace

int main()
{
    RegisterDialogTemplate(kGreetingDialog, GreetingTemplate());
    GreetingDlg dialog;
    // Any result other than IDOK, including Cancel, prints "cancelled" and exits with 1.
    if (dialog.DoModal() != IDOK) {
        std::printf("cancelled\n");
        return 1;
    }
    std::string greeting = "Hello, " + dialog.name;
    // Shouting upper-cases ASCII letters only: "Hello, Ann" becomes "HELLO, ANN", and the line
    // ends with "!".
    if (dialog.shout)
        for (char& c : greeting)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // For Green without shouting, this prints "Hello, Ann." and then "colour Green (2)".
    std::printf("%s%s\ncolour %s (%lu)\n", greeting.c_str(), dialog.shout ? "!" : ".", dialog.colourName.c_str(),
                static_cast<unsigned long>(dialog.colourCode));
    return 0;
}
