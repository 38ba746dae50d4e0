#pragma once
// The Display Settings dialog (template 133): the display configuration and the timings,
// scan type and colour depth of both displays. It works on a copy of the page's values,
// which the page takes back only after OK. Display 2 follows the configuration: Single and
// Twin Mode disable it and store 0; Clone Mode copies display 1's sizes, totals, colour and
// scan type into it and leaves only its dot clock and refresh rate editable; Extended
// Desktop enables all of it.
//
// Handlers: CBN_SELCHANGE of 1047 OnSelchangeConfiguration; EN_KILLFOCUS of 1035 to 1038 and
// CBN_SELCHANGE of 1071 OnDisplay1Changed.

#include "bandwidth/DisplayValues.h"
#include "bandwidth/engine/PlatformInfo.h"

#include "host/win/ComboBox.h"
#include "host/win/Dialog.h"

#include <optional>

class DisplaySettings : public CDialog {
public:
    // The platform's colour list fills the colour lists.
    DisplaySettings(CWnd* parent, const PlatformInfo& platform);

    DisplayValues values;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelchangeConfiguration();
    void OnDisplay1Changed() { OnSelchangeConfiguration(); }

    // The value of an edit: 0 when it is disabled; the integer at the start of a text of
    // digits and "."; otherwise 0, or, when checking, nothing after the message box (the
    // focus then is on the edit with its whole text selected).
    std::optional<std::int32_t> GetEditValue(int id, bool check);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Reads a display's values in the order of the dialog's check; false when one failed.
    bool ReadDisplay(int which, DisplayTiming& timing, bool check);
    std::int32_t SelectedColor(const CComboBox& list) const;

    const PlatformInfo& platform_;
    CComboBox configuration_;
    CComboBox color_[2];
    CComboBox scan_[2];
};
