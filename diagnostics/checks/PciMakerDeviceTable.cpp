// The platform maker's device names (vendor 0x8086), searched in order. A "%s" stands
// where the maker's registered name goes. The rows cover every host bridge and graphics
// device of the chipset family tables, and the two AGP host bridges whose registers the
// test describes.

#include "diagnostics/checks/PciNameTables.h"

namespace {

// Every row has vendor 0x8086, and each device identifier appears in one row only, so the search
// order never decides between two names for the same device. The supported platform's host bridge
// 0x4110 and graphics device 0x4102 come first. Several identifiers share one name, such as the
// six host bridges of family 800h, and two rows name a second function of a graphics device. The
// 0xA001 and 0xA011 names hold two and three markers, so a name goes in each. The AGP rows 0x7190
// and 0x7180 are the identifiers print_agp_details tells apart as series B and L.
const PciDeviceRow maker_rows[] = {
    // The supported platform.
    {0x8086, 0x4110, "%s Dunmere Memory Controller Hub"},
    {0x8086, 0x4102, "%s Dunmere Integrated Graphics Controller"},
    // The Brennock families.
    {0x8086, 0xA000, "%s Brennock Memory Controller Hub"},
    {0x8086, 0xA001, "%s Brennock Integrated Graphics Controller (%s Graphics Core)"},
    {0x8086, 0xA010, "Mobile %s Brennock Memory Controller Hub"},
    {0x8086, 0xA011, "Mobile %s Brennock Graphics (%s Graphics Core, %s Display Engine)"},
    // Earlier chipset families, named by their family code.
    {0x8086, 0x29C0, "%s Host Bridge, family 2000h"},
    {0x8086, 0x29D0, "%s Host Bridge, family 2000h"},
    {0x8086, 0x29B0, "%s Host Bridge, family 2000h"},
    {0x8086, 0x29C2, "%s Integrated Graphics Device, family 2000h"},
    {0x8086, 0x29D2, "%s Integrated Graphics Device, family 2000h"},
    {0x8086, 0x29B2, "%s Integrated Graphics Device, family 2000h"},
    {0x8086, 0x2A00, "%s Mobile Host Bridge, family 4000h"},
    {0x8086, 0x2A02, "%s Mobile Integrated Graphics Device, family 4000h"},
    {0x8086, 0x2980, "%s Host Bridge, family 800h"},
    {0x8086, 0x2990, "%s Host Bridge, family 800h"},
    {0x8086, 0x29A0, "%s Host Bridge, family 800h"},
    {0x8086, 0x2972, "%s Host Bridge, family 800h"},
    {0x8086, 0x2971, "%s Host Bridge, family 800h"},
    {0x8086, 0x2981, "%s Host Bridge, family 800h"},
    {0x8086, 0x2982, "%s Integrated Graphics Device, family 800h"},
    {0x8086, 0x2992, "%s Integrated Graphics Device, family 800h"},
    {0x8086, 0x27A0, "%s Mobile Host Bridge, family 400h"},
    {0x8086, 0x27A2, "%s Mobile Integrated Graphics Device, family 400h"},
    {0x8086, 0x27A6, "%s Mobile Integrated Graphics Device, family 400h, function 1"},
    {0x8086, 0x2770, "%s Host Bridge, family 200h"},
    {0x8086, 0x2771, "%s Host Bridge, family 200h"},
    {0x8086, 0x2772, "%s Integrated Graphics Device, family 200h"},
    {0x8086, 0x2776, "%s Integrated Graphics Device, family 200h, function 1"},
    {0x8086, 0x2588, "%s Host Bridge, family 100h"},
    {0x8086, 0x2589, "%s Host Bridge, family 100h"},
    {0x8086, 0x258A, "%s Integrated Graphics Device, family 100h"},
    {0x8086, 0x2590, "%s Mobile Host Bridge, family 80h"},
    {0x8086, 0x2591, "%s Mobile Host Bridge, family 80h"},
    {0x8086, 0x2592, "%s Mobile Integrated Graphics Device, family 80h"},
    {0x8086, 0x2580, "%s Host Bridge, family 40h"},
    {0x8086, 0x2581, "%s Host Bridge, family 40h"},
    {0x8086, 0x2582, "%s Integrated Graphics Device, family 40h"},
    {0x8086, 0x2570, "%s Host Bridge, family 20h"},
    {0x8086, 0x2571, "%s Host Bridge, family 20h"},
    {0x8086, 0x2572, "%s Integrated Graphics Device, family 20h"},
    {0x8086, 0x3580, "%s Mobile Host Bridge, family 10h"},
    {0x8086, 0x3584, "%s Mobile Host Bridge, family 10h"},
    {0x8086, 0x3582, "%s Mobile Integrated Graphics Device, family 10h"},
    {0x8086, 0x3586, "%s Mobile Integrated Graphics Device, family 10h"},
    {0x8086, 0x2560, "%s Host Bridge, family 8h"},
    {0x8086, 0x3578, "%s Host Bridge, families 8h and 4h"},
    {0x8086, 0x2562, "%s Integrated Graphics Device, family 8h"},
    {0x8086, 0x3575, "%s Host Bridge, family 4h"},
    {0x8086, 0x3577, "%s Integrated Graphics Device, family 4h"},
    {0x8086, 0x1130, "%s Host Bridge, family 2h"},
    {0x8086, 0x1132, "%s Integrated Graphics Device, family 2h"},
    {0x8086, 0x7121, "%s Host Bridge, family 1h"},
    {0x8086, 0x7123, "%s Host Bridge, family 1h"},
    {0x8086, 0x7125, "%s Host Bridge, family 1h"},
    {0x8086, 0x7127, "%s Host Bridge, family 1h"},
    {0x8086, 0x7120, "%s Integrated Graphics Device, family 1h"},
    {0x8086, 0x7122, "%s Integrated Graphics Device, family 1h"},
    {0x8086, 0x7124, "%s Integrated Graphics Device, family 1h"},
    {0x8086, 0x7126, "%s Integrated Graphics Device, family 1h"},
    // The two AGP host bridges.
    {0x8086, 0x7190, "%s AGP Host Bridge, series B"},
    {0x8086, 0x7180, "%s AGP Host Bridge, series L"},
};

}  // namespace

// The span covers the whole array with its length taken from the initializer, so a row added above
// is searched with no further change. The rows are const and have static storage, so the span
// stays valid for the whole run and cannot alter the table.
std::span<const PciDeviceRow> pci_maker_device_rows() { return maker_rows; }
