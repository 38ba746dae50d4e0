/*
 * Routes PCI configuration accesses from two paths, the ports at 0xCF8 and 0xCFC and a memory
 * window, into config_read and config_write. Both paths decode an address into bus, device,
 * function and register, and the bus looks the function up in a map and tells the listener. The
 * host bridge 0:0.0 gets a write hook when it is added, so any write touching dword 0x60 re-runs
 * update_window, which moves the memory window. The bus owns the port range and the window mapping
 * and releases both in its destructor.
 */
#include "host/sim/PciBus.h"

namespace sim {

// Ports 0xCF8-0xCFF. Only a dword access at 0xCF8 reaches the address latch; the data
// port answers at any lane 0xCFC-0xCFF when the latch's enable bit is set.
class pci_bus::mechanism1 : public io_device {
public:
    explicit mechanism1(pci_bus& bus) : bus_(bus) {}

    // Example: latch 0x80001844 decodes to bus 0, device 3, function 0, register 0x44, and a word
    // read at 0xCFE uses lane 2 to give register 0x46.
    uint32_t in(uint16_t port, unsigned size) override {
        if (port == address_port && size == 4) return bus_.latch_;
        // Covers 0xCF9-0xCFB and non-dword accesses at 0xCF8, which read as if nothing answered.
        if (port < data_port) return all_ones(size);
        unsigned lane = port - data_port;
        uint32_t a = bus_.latch_;
        // An access running past 0xCFF, such as a word at 0xCFF, is refused, as is any access
        // while latch bit 31 is clear.
        if ((a & 0x80000000u) == 0 || lane + size > 4) return all_ones(size);
        return bus_.config_read(false, uint8_t(a >> 16), uint8_t((a >> 11) & 0x1F), uint8_t((a >> 8) & 7),
                                uint16_t((a & 0xFC) + lane), size);
    }

    void out(uint16_t port, unsigned size, uint32_t value) override {
        // Only dword writes set the latch; a byte or word write to 0xCF8-0xCFB is dropped.
        if (port == address_port && size == 4) {
            bus_.latch_ = value;
            return;
        }
        if (port < data_port) return;
        unsigned lane = port - data_port;
        uint32_t a = bus_.latch_;
        if ((a & 0x80000000u) == 0 || lane + size > 4) return;
        bus_.config_write(false, uint8_t(a >> 16), uint8_t((a >> 11) & 0x1F), uint8_t((a >> 8) & 7),
                          uint16_t((a & 0xFC) + lane), size, value);
    }

private:
    // Shifting 1u by 32 is undefined, so size 4 is answered directly; size 2 gives 0xFFFF.
    static uint32_t all_ones(unsigned size) { return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1; }
    pci_bus& bus_;
};

// The memory-mapped configuration window.
class pci_bus::window_device : public memory_device {
public:
    explicit window_device(pci_bus& bus) : bus_(bus) {}

    uint32_t read(uint32_t offset, unsigned size) override {
        // Each function owns the 4096 bytes at offset & 0xFFF; an access crossing that boundary,
        // e.g. a dword at 0xFFE, is split into bytes so its upper two bytes reach offsets 0 and 1
        // of the next function.
        if ((offset & 0xFFF) + size > pci_function::space_size) return split_read(offset, size);
        return bus_.config_read(true, uint8_t(offset >> 20), uint8_t((offset >> 15) & 0x1F),
                                uint8_t((offset >> 12) & 7), uint16_t(offset & 0xFFF), size);
    }

    void write(uint32_t offset, unsigned size, uint32_t value) override {
        if ((offset & 0xFFF) + size > pci_function::space_size) {
            for (unsigned i = 0; i < size; ++i) write(offset + i, 1, (value >> (8 * i)) & 0xFF);
            return;
        }
        bus_.config_write(true, uint8_t(offset >> 20), uint8_t((offset >> 15) & 0x1F), uint8_t((offset >> 12) & 7),
                          uint16_t(offset & 0xFFF), size, value);
    }

private:
    uint32_t split_read(uint32_t offset, unsigned size) {
        uint32_t v = 0;
        // Each byte goes back through read, so a byte landing on an absent function reads 0xFF.
        for (unsigned i = 0; i < size; ++i) v |= read(offset + i, 1) << (8 * i);
        return v;
    }
    pci_bus& bus_;
};

pci_bus::pci_bus(io_ports& ports, physical_memory& memory) : ports_(ports), memory_(memory) {
    ports_.attach(address_port, 8, std::make_shared<mechanism1>(*this), "PCI configuration mechanism #1");
}

pci_bus::~pci_bus() {
    ports_.detach(address_port);
    if (window_base_ != 0) memory_.remove(window_base_);
}

pci_function& pci_bus::add(uint8_t bus, uint8_t device, uint8_t function, std::unique_ptr<pci_function> f) {
    // Indexing the map creates an empty slot or, if one is taken, destroys the function stored
    // there together with its hooks.
    auto& slot = functions_[key(bus, device, function)];
    slot = std::move(f);
    pci_function& added = *slot;
    if (bus == 0 && device == 0 && function == 0) {
        // Overlap test of [offset, offset + size) with 0x60-0x63; e.g. a byte write at 0x63
        // re-runs update_window, one at 0x64 does not.
        added.on_write([this](pci_function&, uint16_t offset, unsigned size) {
            if (offset < window_register + 4 && offset + size > window_register) update_window();
        });
        // Picks up whatever window register the new host bridge already holds.
        update_window();
    }
    return added;
}

void pci_bus::remove(uint8_t bus, uint8_t device, uint8_t function) {
    functions_.erase(key(bus, device, function));
    if (bus == 0 && device == 0 && function == 0) update_window();
}

pci_function* pci_bus::find(uint8_t bus, uint8_t device, uint8_t function) {
    auto it = functions_.find(key(bus, device, function));
    return it == functions_.end() ? nullptr : it->second.get();
}

uint32_t pci_bus::config_read(bool window, uint8_t bus, uint8_t device, uint8_t function, uint16_t reg,
                              unsigned size) {
    pci_function* f = find(bus, device, function);
    uint32_t v = f != nullptr ? f->read(reg, size) : (size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1);
    // Told after the read, so the listener sees the answered value, including anything read hooks
    // changed.
    if (listener_ != nullptr)
        listener_->on_config_access({window, false, bus, device, function, reg, uint8_t(size), v});
    return v;
}

void pci_bus::config_write(bool window, uint8_t bus, uint8_t device, uint8_t function, uint16_t reg,
                           unsigned size, uint32_t value) {
    // Told before the function stores the value, so the listener hears of a write to 0x60 before
    // the window moves.
    if (listener_ != nullptr)
        listener_->on_config_access({window, true, bus, device, function, reg, uint8_t(size), value});
    if (pci_function* f = find(bus, device, function)) f->write(reg, size, value);
}

void pci_bus::update_window() {
    uint32_t base = 0;
    if (pci_function* host = find(0, 0, 0)) {
        uint32_t v = host->get(window_register, 4);
        // Only bits 31:28 count; e.g. 0xE0000001 gives 0xE0000000, while 0xE0000000 with bit 0
        // clear, or 0x00000001, leaves the window disabled.
        if (v & 1u) base = v & 0xF0000000u;
    }
    if (base == window_base_) return;
    if (window_base_ != 0) memory_.remove(window_base_);
    window_base_ = 0;
    // If attach fails, the window stays disabled with window_base_ at 0.
    if (base != 0 && memory_.attach(base, window_size, std::make_shared<window_device>(*this),
                                    "PCI configuration window"))
        window_base_ = base;
}

}  // namespace sim
