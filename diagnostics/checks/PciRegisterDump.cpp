/*
 * Prints a hex dump of one function's configuration space to the log: 256 bytes for a plain
 * device, or 4096 when the cursor reports PCI Express. Before the dump, the function's vendor and
 * device dword is matched against the xpci option nibble by nibble. A dword read at offset 0
 * through the memory-mapped window then picks the access path: a readable value other than all
 * ones selects the window, and anything else selects the legacy configuration reads.
 * register_source supplies each byte from the chosen path, and a byte that cannot be read prints
 * as "--".
 */
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/platform/PciConfig.h"
#include "diagnostics/checks/PciInfo.h"
#include "host/dos/Memory.h"

namespace {

constexpr std::uint8_t EXPRESS_CAPABILITY = 0x10;
constexpr std::uint32_t EXPRESS_RANGE = 4096;
constexpr std::uint32_t LEGACY_RANGE = 256;

// Reads a dword of the window through a mapping made for the one read.
bool read_window(std::uint32_t physical, std::uint32_t* value)
{
    std::uint32_t linear = 0;
    // The mapping is made and released around every dword, so no mapping outlives the read; a
    // failed map reports the read as failed.
    if (!map_physical_region(physical, 4, &linear))
        return false;
    *value = dos::peek32(linear);
    unmap_physical_region(linear);
    return true;
}

class register_source {
public:
    register_source(const pcie_capability_cursor& cursor, bool through_window)
        : cursor_(cursor), window_(through_window)
    {
    }

    // The byte at `offset`, or false when it cannot be read.
    bool byte(std::uint16_t offset, std::uint8_t* out) const
    {
        if (window_)
            return pcie_read_byte(cursor_.window, offset, out) != 0;
        return pci_read_config_byte_legacy(cursor_.bus, cursor_.device, cursor_.function, offset, out) != 0;
    }

private:
    // Held by reference, so the cursor must outlive the source.
    const pcie_capability_cursor& cursor_;
    bool window_;
};

void log_heading(const pcie_capability_cursor& cursor)
{
    std::uint16_t device_id = 0;
    // Offset 0x02 of configuration space holds the device ID; a failed read leaves 0 in the
    // heading.
    pci_read_config_word(cursor.bus, cursor.device, cursor.function, 0x02, &device_id);
    LogPrint("\nPCI Device 0x%04X Registers on B%d:D%d:F%d\n", unsigned{device_id}, int{cursor.bus},
             int{cursor.device}, int{cursor.function});
    LogPrint("          ");
    for (unsigned column = 0; column < 16; ++column)
        LogPrint("%1X   ", column);
    LogPrint("\n         ");
    for (unsigned column = 0; column < 16; ++column)
        LogPrint("--  ");
}

}  // namespace

int pcie_read_dword(std::uint32_t window, std::uint16_t offset, std::uint32_t* out)
{
    // The whole address must be 4-byte aligned, the offset must lie inside the 4096-byte space,
    // and a zero window counts as none.
    if (offset > 4095 || ((window + offset) & 3) != 0 || window == 0)
        return 0;
    std::uint32_t value = 0;
    if (!read_window(window + offset, &value))
        return 0;
    *out = value;
    return 1;
}

int pcie_read_byte(std::uint32_t window, std::uint16_t offset, std::uint8_t* out)
{
    if (offset > 4095 || window == 0)
        return 0;
    std::uint32_t value = 0;
    const std::uint32_t address = window + offset;
    // The aligned dword is read and the wanted byte is shifted out of it; e.g. an address ending
    // in 6 reads the dword at 4 and takes bits 16 to 23.
    if (!read_window(address & ~3u, &value))
        return 0;
    *out = static_cast<std::uint8_t>(value >> ((address & 3u) * 8));
    return 1;
}

int pci_read_config_dword_legacy(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg,
                                 std::uint32_t* out)
{
    // The legacy path reaches only the first 256 bytes, so a legacy dump of an Express device
    // shows "--" beyond offset 0xFF.
    if (reg > 255)
        return 0;
    return pci_read_config_dword(bus, device, function, reg, out);
}

int pci_read_config_byte_legacy(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg,
                                std::uint8_t* out)
{
    if (reg > 255)
        return 0;
    return pci_read_config_byte(bus, device, function, reg, out);
}

int xpci_selects(std::uint32_t xpci, std::uint32_t ids)
{
    for (unsigned shift = 0; shift < 32; shift += 4) {
        const std::uint32_t nibble = (xpci >> shift) & 0xF;
        // An F nibble in xpci matches any value; e.g. xpci 0xFFFF8086 selects every dword whose
        // low 16 bits are 0x8086, and 0xFFFFFFFF selects all.
        if (nibble != 0xF && nibble != ((ids >> shift) & 0xF))
            return 0;
    }
    return 1;
}

void dump_pci_registers(const pcie_capability_cursor* cursor)
{
    if (cursor == nullptr)
        return;
    // Either a nonzero Express capability count or a cursor on capability ID 0x10 asks for the
    // full 4096-byte space.
    const std::uint32_t range = cursor->express_count != 0 || cursor->id == EXPRESS_CAPABILITY ? EXPRESS_RANGE
                                                                                               : LEGACY_RANGE;
    std::uint32_t ids = 0;
    pci_read_config_dword(cursor->bus, cursor->device, cursor->function, 0x00, &ids);
    if (!xpci_selects(g_options.xpci, ids))
        return;

    std::uint32_t first = 0xFFFFFFFF;
    if (!pcie_read_dword(cursor->window, 0, &first))
        first = 0xFFFFFFFF;
    // A failed read was already turned into all ones, so both a read error and an all-ones value
    // fall back to legacy access.
    const bool through_window = first != 0xFFFFFFFF;
    if (through_window) {
        LogPrint("PCIEx Access Method:\t%s\t\t%s\n", "Passed", "Using PCIEx Config Access Method");
    } else {
        LogPrint("PCIEx Access Method:\t%s\t\t%s\n", "Failed", "Using Legacy PCI Config Access Method");
        if (range == EXPRESS_RANGE)
            LogPrint("\nNote:  PCI Express registers cannot be displayed!\n");
    }

    log_heading(*cursor);
    const register_source source(*cursor, through_window);
    for (std::uint32_t offset = 0; offset < range; ++offset) {
        if (offset % 256 == 0)
            LogPrint("\n");
        // Each line starts with its offset divided by 16, e.g. offset 0x1A0 prints as "1Ax:"; a
        // blank line separates each 256-byte block.
        if (offset % 16 == 0)
            LogPrint("    %02Xx: ", static_cast<unsigned>(offset / 16));
        std::uint8_t value = 0;
        if (source.byte(static_cast<std::uint16_t>(offset), &value))
            LogPrint("%02X  ", unsigned{value});
        else
            LogPrint("--  ");
        if (offset % 16 == 15)
            LogPrint("\n");
    }
}
