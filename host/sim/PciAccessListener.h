#pragma once
// A watcher of PCI configuration space (PciBus.h): the bus tells the attached listener of
// every configuration read and write, through the ports or the window, and does nothing
// more while none is attached. Tests attach one to see the order and values of accesses.

#include <cstdint>

namespace sim {

// One configuration access as the bus handled it.
struct pci_config_access {
    bool window = false;  // false: through the ports
    bool write = false;
    uint8_t bus = 0, device = 0, function = 0;
    uint16_t reg = 0;
    uint8_t size = 0;
    uint32_t value = 0;   // read: the value answered; write: the value written
};

class pci_access_listener {
public:
    virtual ~pci_access_listener() = default;
    virtual void on_config_access(const pci_config_access& access) = 0;
};

}  // namespace sim
