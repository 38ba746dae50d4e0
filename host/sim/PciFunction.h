#pragma once
// One PCI function: its 4 KiB configuration space with a write mask (bits the program may
// change) and a write-1-to-clear mask (bits a 1 clears) for every byte. The standard header
// (identifiers, command, status, class, header type) is set by the constructor; a device
// model adds its registers with `set*` and masks, and hooks that run around accesses.
// Bytes never set read 0.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

class pci_function {
public:
    static constexpr uint32_t space_size = 4096;

    pci_function(uint16_t vendor, uint16_t device, uint32_t class_code, uint8_t header_type = 0);

    // The program's view (masks applied, hooks run). `size` is 1, 2 or 4; the access must
    // lie inside the space (the bus splits others).
    uint32_t read(uint16_t offset, unsigned size);
    void write(uint16_t offset, unsigned size, uint32_t value);

    // The device model's view: raw contents and masks, no hooks.
    uint32_t get(uint16_t offset, unsigned size) const;
    void set(uint16_t offset, unsigned size, uint32_t value);
    void set_writable(uint16_t offset, unsigned size, uint32_t mask);
    void set_write_one_to_clear(uint16_t offset, unsigned size, uint32_t mask);

    // Appends a capability with identifier `id` at `offset` (4-aligned, 0x40-0xFC) and
    // `body` bytes after the two header bytes; links it at the end of the list and sets the
    // capability-list status bit.
    void add_capability(uint8_t offset, uint8_t id, std::vector<uint8_t> body = {});

    // Runs after every write of the program, with the offset and size written.
    using write_hook = std::function<void(pci_function&, uint16_t offset, unsigned size)>;
    // Runs before every read of the program; may update the contents with `set`.
    using read_hook = std::function<void(pci_function&, uint16_t offset, unsigned size)>;
    void on_write(write_hook hook) { write_hooks_.push_back(std::move(hook)); }
    void on_read(read_hook hook) { read_hooks_.push_back(std::move(hook)); }

    uint16_t vendor() const { return static_cast<uint16_t>(get(0, 2)); }
    uint16_t device() const { return static_cast<uint16_t>(get(2, 2)); }

private:
    std::array<uint8_t, space_size> bytes_{};
    std::array<uint8_t, space_size> writable_{};
    std::array<uint8_t, space_size> w1c_{};
    std::vector<write_hook> write_hooks_;
    std::vector<read_hook> read_hooks_;
};

}  // namespace sim
