#pragma once
// Records the configuration accesses a PCI bus tells its listener of, from construction
// until destruction (then the listener attached before comes back).

#include "host/sim/PciAccessListener.h"
#include "host/sim/PciBus.h"

#include <vector>

namespace sim {

class pci_access_recorder : public pci_access_listener {
public:
    explicit pci_access_recorder(pci_bus& bus) : bus_(bus), previous_(bus.listener()) { bus_.set_listener(this); }
    ~pci_access_recorder() override { bus_.set_listener(previous_); }
    pci_access_recorder(const pci_access_recorder&) = delete;
    pci_access_recorder& operator=(const pci_access_recorder&) = delete;

    void on_config_access(const pci_config_access& access) override { accesses_.push_back(access); }

    const std::vector<pci_config_access>& accesses() const { return accesses_; }
    std::size_t reads() const
    {
        std::size_t n = 0;
        for (const pci_config_access& a : accesses_)
            n += a.write ? 0 : 1;
        return n;
    }

private:
    pci_bus& bus_;
    pci_access_listener* previous_;
    std::vector<pci_config_access> accesses_;
};

}  // namespace sim
