// Mode table DTV: every row has the 640 x 480 60 Hz timing whatever its
// active size, so the larger rows have a VTotal below their VActive; port class 0.

#include "bandwidth/engine/BwModeTables.h"

// Columns: HActive, VActive, HTotal, VTotal, RR, DotClock, bInterlaced, iPortClass.
const BW_MODE g_BwDtvModes[19] = {
    BwModeRow( 640,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 640,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 640,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 640,  480,  800,  525,   60,   26,    1, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    1, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow( 704,  480,  800,  525,   60,   26,    0, 0),
    BwModeRow(1280,  720,  800,  525,   60,   26,    0, 0),
    BwModeRow(1280,  720,  800,  525,   60,   26,    0, 0),
    BwModeRow(1280,  720,  800,  525,   60,   26,    0, 0),
    BwModeRow(1920, 1080,  800,  525,   60,   26,    0, 0),
    BwModeRow(1920, 1080,  800,  525,   60,   26,    0, 0),
    BwModeRow(1920, 1080,  800,  525,   60,   26,    1, 0),
    BwModeTableEnd(0),
};
