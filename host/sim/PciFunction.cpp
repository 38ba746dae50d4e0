/*
 * Holds one function's configuration bytes with two per-byte masks and two hook lists. The device
 * model changes contents and masks freely with set and set_writable, while read and write stand
 * for the program's accesses, apply the masks and run the hooks. The constructor fills the
 * standard header and marks its writable fields. add_capability builds the capability list by
 * chaining next-pointer bytes from 0x34.
 */
#include "host/sim/PciFunction.h"

namespace sim {

namespace {
constexpr uint16_t status_capability_list = 0x0010;
}

pci_function::pci_function(uint16_t vendor, uint16_t device, uint32_t class_code, uint8_t header_type) {
    set(0x00, 2, vendor);
    set(0x02, 2, device);
    set(0x08, 4, class_code << 8);  // revision 0
    set(0x0E, 1, header_type);
    // Command: I/O, memory, bus master, parity, SERR, interrupt disable.
    set_writable(0x04, 2, 0x0547);
    // Status: parity error, signalled SERR, master abort, target aborts, data parity.
    set_write_one_to_clear(0x06, 2, 0xF900);
    set_writable(0x0C, 1, 0xFF);  // cache line size
    set_writable(0x0D, 1, 0xFF);  // latency timer
    set_writable(0x3C, 1, 0xFF);  // interrupt line
}

uint32_t pci_function::get(uint16_t offset, unsigned size) const {
    uint32_t v = 0;
    // Bytes past 4096 are left out, so get(0xFFE, 4) returns only two bytes, in the low half.
    for (unsigned i = 0; i < size && offset + i < space_size; ++i) v |= uint32_t{bytes_[offset + i]} << (8 * i);
    return v;
}

void pci_function::set(uint16_t offset, unsigned size, uint32_t value) {
    for (unsigned i = 0; i < size && offset + i < space_size; ++i)
        bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void pci_function::set_writable(uint16_t offset, unsigned size, uint32_t mask) {
    for (unsigned i = 0; i < size && offset + i < space_size; ++i)
        writable_[offset + i] = static_cast<uint8_t>(mask >> (8 * i));
}

void pci_function::set_write_one_to_clear(uint16_t offset, unsigned size, uint32_t mask) {
    for (unsigned i = 0; i < size && offset + i < space_size; ++i)
        w1c_[offset + i] = static_cast<uint8_t>(mask >> (8 * i));
}

uint32_t pci_function::read(uint16_t offset, unsigned size) {
    // Hooks run before get, so one may refresh the contents about to be returned.
    for (auto& hook : read_hooks_) hook(*this, offset, size);
    return get(offset, size);
}

void pci_function::write(uint16_t offset, unsigned size, uint32_t value) {
    for (unsigned i = 0; i < size && offset + i < space_size; ++i) {
        uint8_t in = static_cast<uint8_t>(value >> (8 * i));
        uint8_t& b = bytes_[offset + i];
        uint8_t w = writable_[offset + i];
        uint8_t c = w1c_[offset + i];
        // Non-writable bits keep their value, then a 1 in a write-one-to-clear bit clears it; e.g.
        // status byte 0x07 has mask 0xF9 and nothing writable, so writing 0x82 clears bit 7 and
        // leaves bit 1.
        b = static_cast<uint8_t>((b & ~w) | (in & w));
        b = static_cast<uint8_t>(b & ~(in & c));
    }
    // Hooks see the bytes after every byte of the access is stored.
    for (auto& hook : write_hooks_) hook(*this, offset, size);
}

void pci_function::add_capability(uint8_t offset, uint8_t id, std::vector<uint8_t> body) {
    // Rounded down to a multiple of 4; e.g. 0x43 becomes 0x40.
    offset &= 0xFC;
    if (offset < 0x40) return;
    set(offset, 1, id);
    set(offset + 1, 1, 0);
    for (size_t i = 0; i < body.size() && offset + 2 + i < 0x100; ++i)
        set(static_cast<uint16_t>(offset + 2 + i), 1, body[i]);
    // Link at the end of the list.
    uint16_t link = 0x34;
    // The walk starts at the pointer byte 0x34 and follows each entry's next byte at entry + 1;
    // the 64-step limit stops it if the chain loops.
    for (int steps = 0; steps < 64 && get(link, 1) != 0; ++steps) link = static_cast<uint16_t>((get(link, 1) & 0xFC) + 1);
    set(link, 1, offset);
    set(0x06, 2, get(0x06, 2) | status_capability_list);
}

}  // namespace sim
