/*
 * Turns a bus, device and function into its address in the memory-mapped configuration window and
 * reads 16-bit values from it, mapping the one aligned dword for each read and unmapping it after.
 */
#include "diagnostics/platform/PcieWindow.h"

#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/platform/PciConfig.h"
#include "host/dos/Memory.h"

namespace {

// Reads a dword of the window through a mapping made for it.
bool read_window_dword(uint32_t physical, uint32_t* value) {
    uint32_t linear = 0;
    if (!map_physical_region(physical, 4, &linear)) return false;
    *value = dos::peek32(linear);
    unmap_physical_region(linear);
    return true;
}

}  // namespace

int pcie_window_address(uint16_t bus, uint16_t device, uint16_t function, uint32_t* address) {
    if (bus > 15 || device > 31 || function > 7) return 0;
    uint32_t base = 0;
    if (!pci_read_config_dword(0, 0, 0, 0x60, &base)) return 0;
    base &= 0xF0000000u;
    if (base == 0) return 0;
    if (address != nullptr)
        *address = base | uint32_t{bus} << 20 | uint32_t{device} << 15 | uint32_t{function} << 12;
    return 1;
}

int pcie_read_word(uint32_t window, uint16_t offset, uint16_t* word) {
    uint16_t result = 0;
    int ok = 0;
    if (offset <= 4095 && ((window + offset) & 1) == 0 && window != 0) {
        uint32_t dword = 0;
        if (read_window_dword(window + (offset / 4u) * 4u, &dword)) {
            // Offset 6 reads the dword at offset 4 and shifts it by 16; the odd-address check
            // keeps the shift at 0 or 16.
            result = static_cast<uint16_t>(dword >> ((offset % 4u) * 8));
            ok = 1;
        }
    }
    if (word != nullptr) *word = result;
    return ok;
}

int pcie_read_config_word_legacy(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint16_t* word) {
    if (reg > 255) {
        if (word != nullptr) *word = 0;
        return 0;
    }
    return pci_read_config_word(bus, device, function, reg, word);
}
