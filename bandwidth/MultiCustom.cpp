/*
 * Edits the custom-mode lines. OnInitDialog splits `modes` into list entries, OnAdd checks the six
 * edits and the scan type and appends one formatted entry, OnRemove deletes the selected entry,
 * and OnOK joins the entries back into `modes`. OnCommand routes Add and Remove clicks; other
 * commands go to CDialog.
 */
#include "bandwidth/MultiCustom.h"

#include "bandwidth/TextChecks.h"
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/Edit.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The edits in the order of the line and of the checks.
constexpr int kEdits[] = {IDC_CUSTOM_HACTIVE, IDC_CUSTOM_VACTIVE, IDC_CUSTOM_HTOTAL,
                          IDC_CUSTOM_VTOTAL,  IDC_CUSTOM_RR,      IDC_CUSTOM_DOTCLOCK};
// Each number edit takes at most five characters, so a field is at most 99999.
constexpr int kEditLimit = 5;
} // namespace

MultiCustom::MultiCustom(CWnd* parent) : CDialog(IDD_CUSTOM_MODES, parent) { RegisterVymDialogs(); }

void MultiCustom::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_CUSTOM_LIST, lines_);
    DDX_Control(dx, IDC_CUSTOM_SCAN, scanType_);
}

BOOL MultiCustom::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_CUSTOM_ADD) {
            OnAdd();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_CUSTOM_REMOVE) {
            OnRemove();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void MultiCustom::SetEditLimits()
{
    for (int id : kEdits)
        SendDlgItemMessage(id, EM_LIMITTEXT, kEditLimit);
}

BOOL MultiCustom::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The scan types of the template.
    if (scanType_.GetCount() == 0) {
        scanType_.AddString("p");
        scanType_.AddString("i");
    }
    SetEditLimits();
    std::size_t start = 0;
    // Splits on CR or LF; an empty piece, such as the gap inside CRLF, adds no entry. Example:
    // "a\r\nb\n" gives the entries "a" and "b".
    while (start < modes.size()) {
        std::size_t end = modes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = modes.size();
        if (end > start)
            lines_.AddString(modes.substr(start, end - start).c_str());
        start = end + 1;
    }
    return TRUE;
}

void MultiCustom::Refuse(const char* message, int id)
{
    MessageBox(message, nullptr, MB_OK);
    if (CWnd* control = GetDlgItem(id)) {
        control->SetFocus();
        control->SendMessage(EM_SETSEL, 0, -1);
    }
}

void MultiCustom::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    std::string fields[6];
    for (int i = 0; i < 6; ++i)
        fields[i] = GetDlgItem(kEdits[i])->GetWindowText();
    const std::string scan = scanType_.GetWindowText();
    // Each field must be all digits and above zero; the first failing edit in kEdits order gets
    // the message and the focus, and nothing is added.
    for (int i = 0; i < 6; ++i)
        if (!IsDigitText(fields[i]) || std::strtoul(fields[i].c_str(), nullptr, 10) == 0) {
            // The dot clock's message reads "a Integer".
            Refuse(kEdits[i] == IDC_CUSTOM_DOTCLOCK ? "Please enter a Integer > 0" : "Please enter an Integer > 0",
                   kEdits[i]);
            return;
        }
    if (!IsLetterText(scan)) {
        Refuse("Please select a Scan Type", IDC_CUSTOM_SCAN);
        return;
    }
    char line[128];
    // Example: 1920, 1080, 2200, 1125, 60, 148 and "p" give "1920x1080x2200x1125@60:148:p", the
    // form OutputObj::ParseCustomModes reads.
    std::snprintf(line, sizeof line, "%sx%sx%sx%s@%s:%s:%s", fields[0].c_str(), fields[1].c_str(), fields[2].c_str(),
                  fields[3].c_str(), fields[4].c_str(), fields[5].c_str(), scan.c_str());
    lines_.AddString(line);
    for (int id : kEdits)
        SetDlgItemText(id, "");
    scanType_.SetCurSel(-1);
    GetDlgItem(IDC_CUSTOM_HACTIVE)->SetFocus();
}

void MultiCustom::OnRemove()
{
    const int selected = lines_.GetCurSel();
    if (selected < 0)
        return;
    lines_.DeleteString(static_cast<UINT>(selected));
    const int count = lines_.GetCount();
    // The selection moves to the entry that took the removed one's place, or to the new last
    // entry; removing index 2 of 3 selects index 1.
    if (count > 0)
        lines_.SetCurSel(selected < count ? selected : count - 1);
}

void MultiCustom::OnOK()
{
    std::string text;
    // Each entry gets a trailing LF, so an empty list leaves `modes` empty.
    for (int i = 0; i < lines_.GetCount(); ++i) {
        std::string line;
        lines_.GetText(i, line);
        text += line + "\n";
    }
    modes = text;
    CDialog::OnOK();
}
