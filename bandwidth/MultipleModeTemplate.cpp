// Template 1292, the Multiple Mode page (237 x 257 dialog units).
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/WinStyles.h"

namespace {
// Drop-down lists; in the item table a list's height (e.g. 115) includes its opened list, not only
// the closed box.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Labels take no tab stop.
constexpr DWORD kLabel = WS_VISIBLE;
// Buttons take the tab stop; each item adds its own kind style.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
} // namespace

// Lays the page out in dialog units: platform, OS, memory, clock and display lists down the left,
// each under its label; colour, isoch and timeslots inside a group box at the top right, then
// Custom Modes and a bitmap; the two Calculate buttons share the bottom row.
DialogTemplate MultipleModeTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Multiple Mode";
    // A child with a caption, the form of a property-sheet page, whose caption becomes its tab
    // text.
    dialog.style = WS_CHILD | WS_CAPTION;
    dialog.cx = 237;
    dialog.cy = 257;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    // Items are created in this order, which is also the tab order; "#137" names the bitmap
    // resource by number.
    dialog.items = {
        {"ComboBox", "", IDC_PLATFORM, kList, 0, 10, 22, 102, 115},
        {"Static", "Platform", -1, kLabel, 0, 11, 11, 26, 8},
        {"ComboBox", "", IDC_OS, kList, 0, 10, 50, 102, 115},
        {"Static", "Operating System", IDC_OS_LABEL, kLabel, 0, 11, 38, 56, 8},
        {"ComboBox", "", IDC_MEM_FREQ, kList, 0, 10, 78, 102, 88},
        {"Static", "Memory Frequency (MHz)", IDC_MEM_FREQ_LABEL, kLabel, 0, 10, 66, 82, 8},
        {"ComboBox", "", IDC_MEM_CHANNEL, kList, 0, 10, 106, 102, 68},
        {"Static", "Memory Channel Performance", IDC_MEM_CHANNEL_LABEL, kLabel, 0, 10, 94, 96, 8},
        {"ComboBox", "", IDC_GFX_CLOCK, kList, 0, 10, 134, 102, 88},
        {"Static", "Graphics Core Clock Frequency", IDC_GFX_CLOCK_LABEL, kLabel, 0, 10, 122, 101, 8},
        {"ComboBox", "", IDC_DISPLAY_CLOCK, kList, 0, 10, 160, 102, 88},
        {"Static", "Display Core Clock Frequency", IDC_DISPLAY_CLOCK_LABEL, kLabel, 0, 10, 150, 96, 8},
        {"ComboBox", "", IDC_DISPLAY1, kList, 0, 10, 185, 102, 68},
        {"Static", "Display 1", IDC_DISPLAY1_LABEL, kLabel, 0, 10, 175, 30, 8},
        {"ComboBox", "", IDC_DISPLAY2, kList, 0, 10, 210, 102, 88},
        {"Static", "Display 2", IDC_DISPLAY2_LABEL, kLabel, 0, 10, 200, 30, 8},
        {"ComboBox", "", IDC_COLOR, kList, 0, 161, 20, 56, 85},
        {"Static", "Color", IDC_COLOR_LABEL, kLabel, 0, 136, 22, 17, 8},
        {"Button", "Enable Isoch", IDC_ISOCH, kButton | BS_AUTOCHECKBOX, 0, 136, 40, 57, 10},
        {"ComboBox", "", IDC_TIMESLOTS, kList, 0, 157, 57, 32, 86},
        {"Static", "Timeslots", IDC_TIMESLOTS_LABEL, kLabel, 0, 193, 60, 30, 8},
        {"Button", "", -1, WS_VISIBLE | BS_GROUPBOX, 0, 127, 7, 102, 71},
        {"Button", "Custom Modes", IDC_CUSTOM_MODES, kButton, 0, 128, 82, 102, 16},
        {"Static", "#137", -1, WS_VISIBLE | SS_BITMAP, 0, 143, 107, 67, 47},
        {"Button", "Calculate (Text)", IDC_CALCULATE_TEXT, kButton | BS_DEFPUSHBUTTON, 0, 11, 234, 102, 16},
        {"Button", "Calculate (Excel)", IDC_CALCULATE_EXCEL, kButton | BS_DEFPUSHBUTTON, 0, 128, 234, 102, 16},
    };
    return dialog;
}
