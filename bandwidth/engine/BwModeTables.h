#pragma once
// The four compiled-in mode tables, one per mode-set flag. Each ends with a row whose
// HActive is BW_MODE_TABLE_END; every row carries its table's port class.
//   BwModeTableNonRb.cpp  Non-RB, flag 1, 34 rows, class 0
//   BwModeTableRb.cpp     RB, flag 2, 20 rows, class 1
//   BwModeTableHdmi.cpp   HDMI(+RB), flag 4, 52 rows, class 3
//   BwModeTableDtv.cpp    DTV, flag 8, 18 rows, class 0

#include "bandwidth/engine/BwMode.h"

extern const BW_MODE g_BwNonRbModes[35];
extern const BW_MODE g_BwRbModes[21];
extern const BW_MODE g_BwHdmiModes[53];
extern const BW_MODE g_BwDtvModes[19];

// A table row: the nine words in the order of BW_MODE.
constexpr BW_MODE BwModeRow(std::uint32_t hActive, std::uint32_t vActive,
                            std::uint32_t hTotal, std::uint32_t vTotal, std::uint32_t rr,
                            std::uint32_t dotClock, std::uint32_t interlaced,
                            std::uint32_t portClass)
{
    return BW_MODE{hActive, vActive, hTotal, vTotal, rr, dotClock, 4, interlaced, portClass};
}

// The row that ends a table of the given port class.
constexpr BW_MODE BwModeTableEnd(std::uint32_t portClass)
{
    return BW_MODE{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, portClass};
}
