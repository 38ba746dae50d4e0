// Template 133, the Display Settings dialog.
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/MessageBox.h"
#include "host/win/WinStyles.h"

#include <array>

namespace {
// No ES_NUMBER here, so a "." can be typed; GetEditValue keeps only the integer before it.
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kLabel = WS_VISIBLE;

// One display's group: its edits, scan type and colour, in rows.
void AddDisplay(DialogTemplate& dialog, const char* title, short x, const std::array<int, 8>& ids)
{
    dialog.items.push_back({"Button", title, -1, WS_VISIBLE | BS_GROUPBOX, 0, x, 30, 120, 140});
    const char* labels[] = {"hActive", "vActive", "hTotal", "vTotal", "DotClock", "Refresh"};
    const char* units[] = {"px", "ln", "px", "ln", "MHz", "Hz"};
    for (int i = 0; i < 6; ++i) {
        // Rows are 16 units apart from y 44: 44, 60, 76, 92, 108 and 124. Scan type follows at 140
        // and colour at 156, all inside the group box spanning y 30 to 170.
        const short y = static_cast<short>(44 + i * 16);
        // Within a group the label sits at x+6, the edit at x+46 and the unit at x+90, which ends
        // at x+110 inside the 120-wide box.
        dialog.items.push_back({"Static", labels[i], -1, kLabel, 0, static_cast<short>(x + 6), static_cast<short>(y + 2), 36, 8});
        dialog.items.push_back({"Edit", "", ids[static_cast<std::size_t>(i)], kEdit, 0, static_cast<short>(x + 46), y, 40, 12});
        dialog.items.push_back({"Static", units[i], -1, kLabel, 0, static_cast<short>(x + 90), static_cast<short>(y + 2), 20, 8});
    }
    dialog.items.push_back({"Static", "ScanType", -1, kLabel, 0, static_cast<short>(x + 6), 142, 36, 8});
    // ids[0] to ids[5] are the six edits in kEdits' order; ids[6] is the scan type and ids[7] the
    // colour.
    dialog.items.push_back({"ComboBox", "", ids[6], kList, 0, static_cast<short>(x + 46), 140, 40, 40});
    dialog.items.push_back({"Static", "Color", -1, kLabel, 0, static_cast<short>(x + 6), 158, 36, 8});
    dialog.items.push_back({"ComboBox", "", ids[7], kList, 0, static_cast<short>(x + 46), 156, 40, 60});
    dialog.items.push_back({"Static", "bpp", -1, kLabel, 0, static_cast<short>(x + 90), 158, 20, 8});
}
} // namespace

DialogTemplate DisplaySettingsTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Display Settings";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Width 262: the groups span x 8 to 128 and x 134 to 254, leaving 8 units at each edge; Cancel
    // also ends at 254.
    dialog.cx = 262;
    dialog.cy = 200;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.items = {
        {"Static", "Display Configuration", -1, kLabel, 0, 8, 10, 76, 8},
        {"ComboBox", "", IDC_CONFIGURATION, kList, 0, 88, 8, 90, 60},
    };
    AddDisplay(dialog, "Display 1", 8,
               {IDC_HACTIVE1, IDC_VACTIVE1, IDC_HTOTAL1, IDC_VTOTAL1, IDC_DOTCLOCK1, IDC_REFRESH1, IDC_SCAN1, IDC_COLOR1});
    AddDisplay(dialog, "Display 2", 134,
               {IDC_HACTIVE2, IDC_VACTIVE2, IDC_HTOTAL2, IDC_VTOTAL2, IDC_DOTCLOCK2, IDC_REFRESH2, IDC_SCAN2, IDC_COLOR2});
    // OK and Cancel sit at y 178 and end at 192, below the groups' bottom edge at 170.
    dialog.items.push_back({"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 146, 178, 50, 14});
    dialog.items.push_back({"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 204, 178, 50, 14});
    return dialog;
}
