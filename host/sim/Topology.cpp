/*
 * Builds the platform's PCI functions, fills their configuration headers and marks which bits of
 * each register a program may write. It also attaches the capability lists and places the
 * functions at bus 0, device 0 and device 2, function 0. install_topology adds each function only
 * when its present flag is set, so a test can leave either one out.
 */
#include "host/sim/Topology.h"

#include <memory>

namespace sim {

namespace {

void add_host_bridge(machine& m, const topology_ids& ids) {
    auto f = std::make_unique<pci_function>(ids.host_bridge_vendor, ids.host_bridge_device, 0x060000);
    f->set(0x04, 2, 0x0006);
    f->set(0x06, 2, 0x0090);
    f->set(0x2C, 2, 0x8086);  // subsystem vendor
    f->set(0x2E, 2, ids.host_bridge_device);
    f->set(pci_bus::window_register, 4, default_window_register);
    // Only the masked bits take writes: the base address bits and bit 0, the enable bit of the
    // default value 0xE0000001, so a program can move the window or switch it off.
    f->set_writable(pci_bus::window_register, 4, 0xF0000001);
    f->add_capability(0xE0, 0x09, {0x0C, 0x01});  // vendor-specific capability
    m.pci().add(0, 0, 0, std::move(f));
}

void add_graphics(machine& m, const topology_ids& ids) {
    auto f = std::make_unique<pci_function>(ids.graphics_vendor, ids.graphics_device, 0x030000);
    f->set(0x04, 2, 0x0007);
    f->set(0x06, 2, 0x0090);
    f->set(0x10, 4, default_register_base);
    // The writable mask sizes the BAR: a program that writes all ones reads back 0xFFF80000, which
    // is a 512 KiB region.
    f->set_writable(0x10, 4, 0xFFF80000);
    f->set(0x14, 4, 0x0000E001);  // I/O BAR
    f->set_writable(0x14, 4, 0xFFFFFFF8);
    f->set(0x18, 4, default_aperture_base | 0x8);  // prefetchable memory
    // In the same way, 0xF8000000 gives the aperture 128 MiB and 0xFFF00000 gives 1 MiB at 0x1C.
    f->set_writable(0x18, 4, 0xF8000000);
    f->set(0x1C, 4, default_gtt_base);
    f->set_writable(0x1C, 4, 0xFFF00000);
    f->set(0x2C, 2, 0x8086);
    f->set(0x2E, 2, ids.graphics_device);
    f->set(0x3D, 1, 0x01);  // interrupt pin A
    f->add_capability(0x90, 0x05, {0x00, 0x00});  // MSI
    f->add_capability(0xA0, 0x10, {0x92, 0x00});  // PCI Express, integrated endpoint
    f->add_capability(0xD0, 0x01, {0x22, 0x00});  // power management
    m.pci().add(0, 2, 0, std::move(f));
}

}  // namespace

void install_topology(machine& m, const topology_ids& ids) {
    if (ids.host_bridge_present) add_host_bridge(m, ids);
    if (ids.graphics_present) add_graphics(m, ids);
}

}  // namespace sim
