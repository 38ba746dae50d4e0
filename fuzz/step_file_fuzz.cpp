// host/win's step-file language: the input is a step file. A file that reads is played
// against a small dialog program (an edit, a combo box, a list box, a check box, a button
// that opens the same dialog again up to three deep, OK with a question, Cancel), each
// modal loop asking the steps for the user's next step until they run out or fail.

#include "host/win/Button.h"
#include "host/win/ComboBox.h"
#include "host/win/Dialog.h"
#include "host/win/Edit.h"
#include "host/win/ListBox.h"
#include "host/win/MessageBox.h"
#include "host/win/StepAnswerer.h"
#include "host/win/WindowSystem.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr UINT kDialog = 100;
constexpr int kName = 1001;
constexpr int kColour = 1002;
constexpr int kShout = 1003;
constexpr int kMore = 1004;
constexpr int kItems = 1005;

DialogTemplate GreetingTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Greeting";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 180;
    dialog.cy = 120;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.items = {
        {"Static", "Name:", -1, WS_VISIBLE, 0, 7, 9, 40, 8},
        {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 7, 120, 12},
        {"ComboBox", "", kColour, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 50, 24, 120, 60},
        {"ListBox", "", kItems, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, 50, 40, 120, 24},
        {"Button", "Shout", kShout, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 50, 68, 60, 10},
        {"Button", "More...", kMore, WS_VISIBLE | WS_TABSTOP, 0, 7, 98, 50, 14},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 98, 50, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 122, 98, 50, 14},
    };
    return dialog;
}

class GreetingDlg : public CDialog {
public:
    explicit GreetingDlg(int depth) : CDialog(kDialog), depth_(depth) {}

    std::string name;
    int colour = 0;
    int shout = 0;

    void OnOK() override
    {
        if (!UpdateData(TRUE))
            return;
        if (name.empty()) {
            MessageBox("Please enter a name.", "Greeting", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        const std::string question = "Greet " + name + "?";
        if (MessageBox(question.c_str(), "Greeting", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        EndDialog(IDOK);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kColour, colours_);
        DDX_Control(dx, kItems, items_);
        if (!dx->m_bSaveAndValidate && colours_.GetCount() == 0) {
            for (const char* c : {"Red", "Green", "Blue"})
                colours_.AddString(c);
            for (const char* i : {"one", "two", "three", "four"})
                items_.AddString(i);
        }
        DDX_Text(dx, kName, name);
        DDV_MaxChars(dx, name, 20);
        DDX_CBIndex(dx, kColour, colour);
        DDX_Check(dx, kShout, shout);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kMore && HIWORD(wParam) == BN_CLICKED && depth_ < 3) {
            GreetingDlg nested(depth_ + 1);
            nested.DoModal();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    int depth_;
    CComboBox colours_;
    CListBox items_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return -1;
    std::unique_ptr<StepAnswerer> steps;
    try {
        steps = std::make_unique<StepAnswerer>(std::string_view(reinterpret_cast<const char*>(data), size),
                                               "fuzz.steps");
    } catch (const std::invalid_argument&) {
        return 0;
    }
    Windows().Reset();
    RegisterDialogTemplate(kDialog, GreetingTemplate());
    {
        ScopedUserAnswerer answering(*steps);
        GreetingDlg dialog(0);
        dialog.DoModal();
        // A box after the dialog, for answer steps left over.
        MessageBox(nullptr, "Done?", "Greeting", MB_OKCANCEL);
    }
    Windows().Reset();
    return 0;
}
