// Template 132, the Custom Modes dialog (338 x 142 dialog units).
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/MessageBox.h"
#include "host/win/WinStyles.h"

namespace {
// ES_NUMBER lets only digits be typed into the six mode fields.
constexpr DWORD kDigits = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER;
constexpr DWORD kLabel = WS_VISIBLE;
// Add, Remove, OK and Cancel are tab stops; OK alone adds BS_DEFPUSHBUTTON, so Enter presses it.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
} // namespace

DialogTemplate CustomModesTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Custom Modes";
    // A modal popup with its own caption and close box.
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Width 338 fits the 50-wide buttons at x 272, which end at 322; height 142 fits OK and Cancel
    // at y 125, which end at 139, below the list spanning y 35 to 120.
    dialog.cx = 338;
    dialog.cy = 142;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    // One row of edits at y 18 reads hActive x vActive x hTotal x vTotal @ RR : DotClock :
    // ScanType. Each label sits above its field at y 8, and each separator sits at y 21, centred
    // on the 14-unit edit.
    dialog.items = {
        {"Static", "hActive", -1, kLabel, 0, 6, 8, 25, 8},
        {"Edit", "", IDC_CUSTOM_HACTIVE, kDigits, 0, 6, 18, 25, 14},
        {"Static", "x", -1, kLabel, 0, 34, 21, 6, 8},
        {"Static", "vActive", -1, kLabel, 0, 43, 8, 25, 8},
        {"Edit", "", IDC_CUSTOM_VACTIVE, kDigits, 0, 43, 18, 25, 14},
        {"Static", "x", -1, kLabel, 0, 71, 21, 6, 8},
        {"Static", "hTotal", -1, kLabel, 0, 80, 8, 25, 8},
        {"Edit", "", IDC_CUSTOM_HTOTAL, kDigits, 0, 80, 18, 25, 14},
        {"Static", "x", -1, kLabel, 0, 108, 21, 6, 8},
        {"Static", "vTotal", -1, kLabel, 0, 117, 8, 25, 8},
        {"Edit", "", IDC_CUSTOM_VTOTAL, kDigits, 0, 117, 18, 25, 14},
        {"Static", "@", -1, kLabel, 0, 147, 21, 8, 8},
        {"Static", "RR", -1, kLabel, 0, 159, 8, 25, 8},
        {"Edit", "", IDC_CUSTOM_RR, kDigits, 0, 159, 18, 25, 14},
        {"Static", " :", -1, kLabel, 0, 186, 21, 6, 8},
        {"Static", "DotClock", -1, kLabel, 0, 194, 8, 30, 8},
        {"Edit", "", IDC_CUSTOM_DOTCLOCK, kDigits, 0, 194, 18, 25, 14},
        {"Static", " :", -1, kLabel, 0, 222, 21, 6, 8},
        {"Static", "ScanType", -1, kLabel, 0, 230, 8, 30, 8},
        {"ComboBox", "", IDC_CUSTOM_SCAN, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 230, 18, 29, 60},
        {"Button", "Add", IDC_CUSTOM_ADD, kButton, 0, 272, 18, 50, 14},
        {"Button", "Remove", IDC_CUSTOM_REMOVE, kButton, 0, 272, 39, 50, 14},
        {"ListBox", "", IDC_CUSTOM_LIST, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 6, 35, 254, 85},
        {"Button", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 0, 213, 125, 50, 14},
        {"Button", "Cancel", IDCANCEL, kButton, 0, 272, 125, 50, 14},
    };
    return dialog;
}
