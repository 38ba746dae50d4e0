#pragma once
// The supported platform's PCI functions: the host bridge at 0:0.0 (8086:4110 by
// default) and the integrated graphics device at 0:2.0 (8086:4102 by default), with their
// standard headers, capability lists, BARs and the host bridge's configuration-window
// register 0x60 (base 0xE0000000, enabled). Device models add their own registers to
// these functions (machine::pci().find(0, 0, 0) / find(0, 2, 0)).

#include "host/sim/Machine.h"

#include <cstdint>

namespace sim {

struct topology_ids {
    uint16_t host_bridge_vendor = 0x8086;
    uint16_t host_bridge_device = 0x4110;
    bool host_bridge_present = true;
    uint16_t graphics_vendor = 0x8086;
    uint16_t graphics_device = 0x4102;
    bool graphics_present = true;
};

constexpr uint32_t default_window_register = 0xE0000001;  // 0:0.0 dword 0x60
constexpr uint32_t default_register_base = 0xFEB00000;    // 0:2.0 BAR 0x10, 512 KiB
constexpr uint32_t default_aperture_base = 0xD0000000;    // 0:2.0 BAR 0x18, 128 MiB
constexpr uint32_t default_gtt_base = 0xFEC00000;         // 0:2.0 BAR 0x1C, 1 MiB

void install_topology(machine& m, const topology_ids& ids = {});

}  // namespace sim
