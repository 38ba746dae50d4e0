/*
 * Finds which chipset family is present and answers family queries against the stored result.
 */
#include "diagnostics/platform/ChipsetFamily.h"

#include "diagnostics/platform/PciConfig.h"

uint32_t detect_family(std::span<const ChipsetFamily> table, uint16_t* bus, uint16_t* device) {
    for (const ChipsetFamily& family : table) {
        for (uint16_t id : family.device_ids) {
            uint16_t b = 0, d = 0;
            if (pci_find_device(id, CHIPSET_VENDOR, &b, &d)) {
                if (bus != nullptr) *bus = b;
                if (device != nullptr) *device = d;
                return family.code;
            }
        }
    }
    return 0;
}

// Example: with stored 0x800, code 0x800 gives 0x800 and code 0x400 gives 0. With the debug option
// on, code 0x400 gives 0x400 and stored becomes 0x400.
uint32_t family_query(uint32_t& stored, uint32_t code, bool debug_option) {
    if (code == 0) return stored;
    if (debug_option) {
        stored = code;
        return code;
    }
    return stored == code ? code : 0;
}
