// Template 131, the About page.
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/WinStyles.h"

DialogTemplate AboutTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "About";
    // A child window with a caption and no popup frame, as a property page is shown inside its
    // sheet.
    dialog.style = WS_CHILD | WS_CAPTION;
    // The width 237 leaves 10 units on each side of the 217-unit product name and notice items,
    // both placed at x 10.
    dialog.cx = 237;
    dialog.cy = 257;
    dialog.fontFace = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.items = {
        {"Static", "#137", -1, WS_VISIBLE | SS_BITMAP, 0, 85, 12, 67, 47},
        {"Static", "Product Name", IDC_PRODUCT_NAME, WS_VISIBLE | SS_CENTER, 0, 10, 70, 217, 10},
        {"Static", "Version:", -1, WS_VISIBLE, 0, 70, 88, 30, 8},
        {"Static", "0.0.0.0", IDC_DATA_VERSION, WS_VISIBLE, 0, 104, 88, 80, 8},
        {"Static", "", IDC_NOTICE, WS_VISIBLE, 0, 10, 110, 217, 130},
    };
    return dialog;
}
