/*
 * Reads and writes PCI configuration registers through the two mechanism #1 ports: each access
 * builds an address, writes it to the address port, moves one dword through the data port, then
 * writes the same address back with the enable bit clear. Word and byte reads fetch the whole
 * aligned dword and pick their part by the register's low bits. pci_find_device reads dword 0 of
 * function 0 on each bus and device slot in turn.
 */
#include "diagnostics/platform/PciConfig.h"

#include "host/dos/Cpu.h"
#include "host/dos/Ports.h"

namespace {

constexpr uint16_t address_port = 0xCF8;
constexpr uint16_t data_port = 0xCFC;
constexpr uint32_t enable = 0x80000000u;

// Each field masked into its place, so that no value spills into another field.
uint32_t config_address(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg) {
    // Bits 1-0 of reg are dropped, so the dword is always aligned: bus 1, device 2, function 3,
    // reg 0x41 gives 0x80011340, the dword at 0x40.
    return enable | uint32_t{bus & 0xFFu} << 16 | uint32_t{device & 0x1Fu} << 11 |
           uint32_t{function & 7u} << 8 | (reg & 0xFCu);
}

uint32_t read_dword(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg) {
    uint32_t address = config_address(bus, device, function, reg);
    pci_write_address(address);
    uint32_t v = pci_read_data();
    pci_write_address(address & ~enable);
    return v;
}

}  // namespace

void pci_write_address(uint32_t address) { dos::outp32(address_port, address); }

uint32_t pci_read_data() { return dos::inp32(data_port); }

int pci_read_config_dword(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint32_t* value) {
    uint32_t v = read_dword(bus, device, function, reg);
    if (value != nullptr) *value = v;
    return 1;
}

int pci_read_config_word(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint16_t* value) {
    uint32_t v = read_dword(bus, device, function, reg);
    // Register 0x06 reads the dword at 0x04 and, with bit 1 set, takes its upper half.
    if (value != nullptr) *value = static_cast<uint16_t>((reg & 2) ? v >> 16 : v);
    return 1;
}

int pci_read_config_byte(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint8_t* value) {
    uint32_t v = read_dword(bus, device, function, reg);
    // Register 0x41 is byte 1 of the dword at 0x40, so v is shifted right by 8.
    if (value != nullptr) *value = static_cast<uint8_t>(v >> (8 * (reg & 3)));
    return 1;
}

int pci_write_config_dword(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint32_t value) {
    uint32_t address = config_address(bus, device, function, reg);
    dos::interrupts_off_guard off;
    dos::outp32(address_port, address);
    dos::outp32(data_port, value);
    dos::outp32(address_port, address & ~enable);
    return 1;
}

int pci_find_device(uint16_t device_id, uint16_t vendor_id, uint16_t* bus, uint16_t* device) {
    // Dword 0 holds the vendor identifier in its low half and the device identifier in its high
    // half, so both are packed that way for one comparison.
    const uint32_t wanted = uint32_t{device_id} << 16 | vendor_id;
    int found = 0;
    uint32_t address = 0;
    for (uint16_t b = 0; b < 256 && !found; ++b) {
        for (uint16_t d = 0; d < 32; ++d) {
            address = config_address(b, d, 0, 0);
            pci_write_address(address);
            if (pci_read_data() == wanted) {
                if (bus != nullptr) *bus = b;
                if (device != nullptr) *device = d;
                found = 1;
                break;
            }
        }
    }
    // address holds the last one written, found or not; clearing its enable bit leaves the port as
    // every other access does.
    pci_write_address(address & ~enable);
    return found;
}
