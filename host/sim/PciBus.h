#pragma once
// PCI configuration space of the simulated PC: the functions present, configuration
// mechanism #1 (address latch at port 0xCF8, data at 0xCFC-0xCFF with byte and word lanes)
// and the memory-mapped configuration window, both backed by the same functions.
//
// The window lies at the base that dword 0x60 of the host bridge 0:0.0 gives (bits 31:28,
// enabled by bit 0) and spans 256 MiB: function (bus, device, function) at
// base | bus << 20 | device << 15 | function << 12. Writing 0x60 moves it.
//
// An absent function reads all ones and ignores writes. An attached listener is told of
// every access (PciAccessListener.h).

#include "host/sim/IoPorts.h"
#include "host/sim/PciAccessListener.h"
#include "host/sim/PciFunction.h"
#include "host/sim/PhysicalMemory.h"

#include <cstdint>
#include <map>
#include <memory>

namespace sim {

class pci_bus {
public:
    static constexpr uint16_t address_port = 0xCF8;
    static constexpr uint16_t data_port = 0xCFC;
    static constexpr uint16_t window_register = 0x60;
    static constexpr uint64_t window_size = 0x10000000;

    pci_bus(io_ports& ports, physical_memory& memory);
    ~pci_bus();
    pci_bus(const pci_bus&) = delete;
    pci_bus& operator=(const pci_bus&) = delete;

    // Adds (or replaces) a function; returns it for the device model to fill.
    pci_function& add(uint8_t bus, uint8_t device, uint8_t function, std::unique_ptr<pci_function> f);
    void remove(uint8_t bus, uint8_t device, uint8_t function);
    pci_function* find(uint8_t bus, uint8_t device, uint8_t function);

    // Configuration access by address (used by both mechanisms).
    uint32_t config_read(bool window, uint8_t bus, uint8_t device, uint8_t function, uint16_t reg, unsigned size);
    void config_write(bool window, uint8_t bus, uint8_t device, uint8_t function, uint16_t reg, unsigned size,
                      uint32_t value);

    // Re-reads 0:0.0 dword 0x60 and moves the window (called when it is written).
    void update_window();
    uint32_t window_base() const { return window_base_; }  // 0 when disabled

    // Mechanism #1 state: the address last written to 0xCF8.
    uint32_t address_latch() const { return latch_; }

    // The listener told of every configuration access; null: none.
    void set_listener(pci_access_listener* listener) { listener_ = listener; }
    pci_access_listener* listener() const { return listener_; }

private:
    class mechanism1;
    class window_device;
    friend class mechanism1;

    static uint32_t key(uint8_t b, uint8_t d, uint8_t f) { return uint32_t{b} << 8 | uint32_t{d & 0x1Fu} << 3 | (f & 7u); }

    io_ports& ports_;
    physical_memory& memory_;
    std::map<uint32_t, std::unique_ptr<pci_function>> functions_;
    uint32_t latch_ = 0;
    uint32_t window_base_ = 0;
    pci_access_listener* listener_ = nullptr;
};

}  // namespace sim
