/*
 * Runs the Display Settings dialog on its public values. OnInitDialog loads them into the
 * configuration list and the two displays' edits and lists, and OnSelchangeConfiguration then
 * enables or copies display 2's controls. OnOK reads every control back through GetEditValue into
 * a copy, which replaces values only when all checks pass. The command handler re-runs the
 * configuration logic whenever display 1 changes, so Clone Mode keeps display 2 in step.
 */
#include "bandwidth/DisplaySettings.h"

#include "bandwidth/ComboFill.h"
#include "bandwidth/TextChecks.h"
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/Edit.h"
#include "host/win/WindowApi.h"

#include <array>
#include <string>

namespace {
// The six edits of a display in the order of DisplayTiming and the dialog's check:
// HActive, VActive, HTotal, VTotal, DotClock, refresh rate.
constexpr std::array<std::array<int, 6>, 2> kEdits{{
    {IDC_HACTIVE1, IDC_VACTIVE1, IDC_HTOTAL1, IDC_VTOTAL1, IDC_DOTCLOCK1, IDC_REFRESH1},
    {IDC_HACTIVE2, IDC_VACTIVE2, IDC_HTOTAL2, IDC_VTOTAL2, IDC_DOTCLOCK2, IDC_REFRESH2},
}};
constexpr std::array<int, 2> kColor{IDC_COLOR1, IDC_COLOR2};
constexpr std::array<int, 2> kScan{IDC_SCAN1, IDC_SCAN2};
// Five characters per edit, so the largest value that can be typed is 99999.
constexpr int kEditLimit = 5;

// index must be 0 to 5, in kEdits' order.
std::int32_t* Field(DisplayTiming& timing, int index)
{
    std::int32_t* fields[] = {&timing.hActive, &timing.vActive, &timing.hTotal,
                              &timing.vTotal,  &timing.dotClock, &timing.refreshRate};
    return fields[index];
}

// The integer at the start of a text of digits and "." (12 for "12.5"), at most INT32_MAX.
std::int32_t LeadingInteger(const std::string& text)
{
    std::int64_t value = 0;
    for (char c : text) {
        if (c == '.')
            break;
        // Only digits may come before the first '.', which callers ensure with IsNumberText; the
        // result saturates at INT32_MAX.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<std::int32_t>(value);
}
} // namespace

DisplaySettings::DisplaySettings(CWnd* parent, const PlatformInfo& platform)
    : CDialog(IDD_DISPLAY_SETTINGS, parent), platform_(platform)
{
    RegisterVymDialogs();
}

void DisplaySettings::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_CONFIGURATION, configuration_);
    for (int i = 0; i < 2; ++i) {
        DDX_Control(dx, kColor[static_cast<std::size_t>(i)], color_[i]);
        DDX_Control(dx, kScan[static_cast<std::size_t>(i)], scan_[i]);
    }
}

BOOL DisplaySettings::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_CONFIGURATION) {
        OnSelchangeConfiguration();
        return TRUE;
    }
    // Only display 1's first four edits and its colour feed Clone Mode's copy, so only their
    // changes re-run it.
    if ((code == EN_KILLFOCUS && (id == IDC_HACTIVE1 || id == IDC_VACTIVE1 || id == IDC_HTOTAL1 || id == IDC_VTOTAL1)) ||
        (code == CBN_SELCHANGE && id == IDC_COLOR1)) {
        OnDisplay1Changed();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL DisplaySettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    const char* configurations[] = {"Single Mode", "Twin Mode", "Clone Mode", "Extended Desktop"};
    for (int i = 0; i < 4; ++i)
        AddEntry(configuration_, SELECTION_STRUCT{i, configurations[i]});
    // Item data 0 to 3 equals the CONFIG_ constants; a stored configuration outside them leaves no
    // selection, and OnSelchangeConfiguration then changes nothing.
    for (int i = 0; i < configuration_.GetCount(); ++i)
        if (static_cast<std::int32_t>(configuration_.GetItemData(i)) == values.configuration)
            configuration_.SetCurSel(i);

    for (int d = 0; d < 2; ++d) {
        DisplayTiming& timing = values.display[static_cast<std::size_t>(d)];
        for (int f = 0; f < 6; ++f) {
            const int id = kEdits[static_cast<std::size_t>(d)][static_cast<std::size_t>(f)];
            SendDlgItemMessage(id, EM_LIMITTEXT, kEditLimit);
            SetDlgItemText(id, std::to_string(*Field(timing, f)).c_str());
        }
        // The scan types of the template.
        scan_[d].ResetContent();
        scan_[d].AddString("p");
        scan_[d].AddString("i");
        // Item 0 is "p" and item 1 is "i", so the index is scanType itself; ReadDisplay turns no
        // selection into 0.
        scan_[d].SetCurSel(timing.scanType);
        color_[d].ResetContent();
        AddEntries(color_[d], platform_.GetUi().selections[PLATFORM_LIST_COLOR]);
        // A colour depth missing from the platform's list falls back to item 0.
        int chosen = 0;
        for (int i = 0; i < color_[d].GetCount(); ++i)
            if (static_cast<std::int32_t>(color_[d].GetItemData(i)) == timing.colorDepth) {
                chosen = i;
                break;
            }
        color_[d].SetCurSel(chosen);
    }
    // Runs last, since Clone Mode copies from the edits and lists filled above.
    OnSelchangeConfiguration();
    return TRUE;
}

void DisplaySettings::OnSelchangeConfiguration()
{
    const std::int32_t configuration = SelectedValue(configuration_);
    const auto& edits2 = kEdits[1];
    const auto enableDisplay2 = [&](bool enable) {
        for (int id : edits2)
            GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
        color_[1].EnableWindow(enable ? TRUE : FALSE);
        scan_[1].EnableWindow(enable ? TRUE : FALSE);
    };
    switch (configuration) {
    case CONFIG_SINGLE:
    case CONFIG_TWIN:
        enableDisplay2(false);
        // Disabled edits read as 0 anyway; writing "0" shows it, and the scan type goes back to
        // progressive.
        for (int id : edits2)
            SetDlgItemText(id, "0");
        scan_[1].SetCurSel(0);
        break;
    case CONFIG_CLONE: {
        // Display 2 shows what display 1 shows, at its own dot clock and refresh rate.
        for (int f = 0; f < 4; ++f) {
            const std::int32_t value = GetEditValue(kEdits[0][static_cast<std::size_t>(f)], false).value_or(0);
            SetDlgItemText(edits2[static_cast<std::size_t>(f)], std::to_string(value).c_str());
        }
        color_[1].SetCurSel(color_[0].GetCurSel());
        scan_[1].SetCurSel(scan_[0].GetCurSel());
        enableDisplay2(false);
        GetDlgItem(IDC_DOTCLOCK2)->EnableWindow(TRUE);
        GetDlgItem(IDC_REFRESH2)->EnableWindow(TRUE);
        break;
    }
    case CONFIG_EXTENDED: enableDisplay2(true); break;
    default: break;
    }
}

std::optional<std::int32_t> DisplaySettings::GetEditValue(int id, bool check)
{
    CWnd* edit = GetDlgItem(id);
    // A disabled edit counts as 0 even when checking, so OK accepts display 2's disabled fields.
    if (!edit || !edit->IsWindowEnabled())
        return 0;
    const std::string text = edit->GetWindowText();
    // For example "12.5" gives 12, and text that IsNumberText rejects gives 0, which checking then
    // refuses.
    const std::int32_t value = IsNumberText(text) ? LeadingInteger(text) : 0;
    if (check && value == 0) {
        MessageBox("Please enter a valid number (>0) in each field", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
        return std::nullopt;
    }
    return value;
}

std::int32_t DisplaySettings::SelectedColor(const CComboBox& list) const
{
    const std::int32_t value = SelectedValue(list);
    // SelectedValue's -1 means either no selection or an item whose data is -1; only the first
    // case becomes 0 here.
    return value < 0 && list.GetCurSel() < 0 ? 0 : value;
}

bool DisplaySettings::ReadDisplay(int which, DisplayTiming& timing, bool check)
{
    for (int f = 0; f < 6; ++f) {
        std::optional<std::int32_t> value = GetEditValue(kEdits[static_cast<std::size_t>(which)][static_cast<std::size_t>(f)], check);
        // Stops at the first refused field, leaving the fields before it already written; OnOK
        // discards that partial copy.
        if (!value)
            return false;
        *Field(timing, f) = *value;
    }
    timing.colorDepth = SelectedColor(color_[which]);
    timing.scanType = scan_[which].GetCurSel() < 0 ? 0 : scan_[which].GetCurSel();
    return true;
}

void DisplaySettings::OnOK()
{
    // Working on a copy keeps values unchanged and the dialog open when a field is refused;
    // display 1 is checked before display 2.
    DisplayValues read = values;
    read.configuration = SelectedValue(configuration_);
    for (int d = 0; d < 2; ++d)
        if (!ReadDisplay(d, read.display[static_cast<std::size_t>(d)], true))
            return;
    values = read;
    EndDialog(IDOK);
}
