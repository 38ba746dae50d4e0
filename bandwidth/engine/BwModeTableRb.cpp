// Mode table RB: reduced-blanking timings, port class 1.

#include "bandwidth/engine/BwModeTables.h"

// Columns: HActive, VActive, HTotal, VTotal, RR, DotClock, bInterlaced, iPortClass.
const BW_MODE g_BwRbModes[21] = {
    BwModeRow(1024,  768, 1328,  798,   60,   64,    0, 1),
    BwModeRow(1280,  768, 1664,  798,   60,   80,    0, 1),
    BwModeRow(1280,  960, 1696,  996,   60,  102,    0, 1),
    BwModeRow(1280, 1024, 1712, 1063,   60,  109,    0, 1),
    BwModeRow(1400, 1050, 1864, 1089,   60,  122,    0, 1),
    BwModeRow(1600, 1200, 2160, 1245,   60,  161,    0, 1),
    BwModeRow(1680, 1050, 2256, 1087,   60,  148,    0, 1),
    BwModeRow(1704,  960, 2264,  996,   60,  136,    0, 1),
    BwModeRow(1864, 1050, 2488, 1089,   60,  163,    0, 1),
    BwModeRow(1920, 1080, 2576, 1120,   60,  173,    0, 1),
    BwModeRow(1536,  960, 2032,  996,   60,  122,    0, 1),
    BwModeRow(1728, 1080, 2320, 1120,   60,  156,    0, 1),
    BwModeRow(1920, 1200, 2592, 1245,   60,  194,    0, 1),
    BwModeRow(1920, 1440, 2608, 1493,   60,  234,    0, 1),
    BwModeRow(2048, 1536, 2800, 1592,   60,  268,    0, 1),
    BwModeRow(2560, 1600, 2720, 1646,   60,  269,    0, 1),
    BwModeRow(2560, 1920, 2720, 1975,   60,  322,    0, 1),
    BwModeRow(2560, 1920, 2720, 1989,   75,  405,    0, 1),
    BwModeRow(2560, 2048, 2720, 2107,   60,  343,    0, 1),
    BwModeRow(2560, 2048, 2720, 2122,   75,  432,    0, 1),
    BwModeTableEnd(1),
};
