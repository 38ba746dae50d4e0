/*
 * Walks every bus and device number, reading function 0's device identifier to decide presence.
 * For each function that answers, it logs the identity, base address registers and capability
 * list, then hands the last capability cursor to the register dump. AGP host bridges at device 0
 * get their extra register report, and functions 1-7 are probed only for multifunction devices.
 * test_pci_info wraps the scan in its subsection and returns the subsection's stop flag.
 */
#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/PciConfig.h"
#include "diagnostics/checks/InfoTests.h"
#include "diagnostics/checks/PciInfo.h"
#include "diagnostics/checks/PciNameTables.h"

#include <cstdio>

namespace {

constexpr std::uint16_t SCAN_END_DEVICE = 0x5375;   // a function-0 identifier that ends a bus
constexpr std::uint16_t AGP_BRIDGE_B = 0x7190;
constexpr std::uint16_t AGP_BRIDGE_L = 0x7180;

// Both 0 and 0xFFFF mean no function answered at that address.
bool answers(std::uint16_t device_id) { return device_id != 0 && device_id != 0xFFFF; }

std::uint8_t config_byte(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg)
{
    std::uint8_t value = 0;
    pci_read_config_byte(bus, device, function, reg, &value);
    return value;
}

std::uint16_t config_word(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg)
{
    std::uint16_t value = 0;
    pci_read_config_word(bus, device, function, reg, &value);
    return value;
}

std::uint32_t config_dword(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg)
{
    std::uint32_t value = 0;
    pci_read_config_dword(bus, device, function, reg, &value);
    return value;
}

// Names come from the name tables through the pci_*_name helpers, with one buffer reused for each
// line.
void print_identity(std::uint16_t bus, std::uint16_t device, std::uint16_t function)
{
    char name[PCI_NAME_SIZE];
    const std::uint8_t class_code = config_byte(bus, device, function, 0x0B);
    const std::uint8_t subclass = config_byte(bus, device, function, 0x0A);
    const std::uint8_t interface = config_byte(bus, device, function, 0x09);
    pci_class_name(class_code, name, sizeof name);
    LogPrint("Class:\t\t\t0x%02X\t\t%s\n", unsigned{class_code}, name);
    pci_subclass_name(class_code, subclass, name, sizeof name);
    LogPrint("Sub-Class:\t\t0x%02X\t\t%s\n", unsigned{subclass}, name);
    pci_interface_name(class_code, subclass, interface, name, sizeof name);
    // A class without a programming-interface name gets no interface line.
    if (name[0] != '\0')
        LogPrint("Interface:\t\t0x%02X\t\t%s\n", unsigned{interface}, name);

    const std::uint16_t vendor = config_word(bus, device, function, 0x00);
    const std::uint16_t device_id = config_word(bus, device, function, 0x02);
    pci_device_name(vendor, device_id, name, sizeof name, 1);
    LogPrint("Device ID:\t\t0x%04X\t\t%s\n", unsigned{device_id}, name);
    pci_vendor_name(vendor, name, sizeof name);
    LogPrint("Vendor ID:\t\t0x%04X\t\t%s\n", unsigned{vendor}, name);
    const std::uint16_t subsystem = config_word(bus, device, function, 0x2E);
    const std::uint16_t subsystem_vendor = config_word(bus, device, function, 0x2C);
    pci_device_name(subsystem_vendor, subsystem, name, sizeof name, 0);
    LogPrint("Subsystem ID:\t\t0x%04X\t\t%s\n", unsigned{subsystem}, name);
    pci_vendor_name(subsystem_vendor, name, sizeof name);
    LogPrint("Subsystem Vendor ID:\t0x%04X\t\t%s\n", unsigned{subsystem_vendor}, name);
    LogPrint("Revision ID:\t\t0x%02X\n", unsigned{config_byte(bus, device, function, 0x08)});
    const std::uint8_t line = config_byte(bus, device, function, 0x3C);
    // The line byte is printed as the IRQ number itself; for example, 0x0B prints as IRQ11.
    LogPrint("Interrupt Line:\t\t0x%02X\t\tIRQ%d\n", unsigned{line}, int{line});
}

void print_base_addresses(std::uint16_t bus, std::uint16_t device, std::uint16_t function)
{
    LogPrint("Base Addr. Registers:\t");
    // There are six registers, 0x10 to 0x24; the first shares the title line and the later ones
    // are indented under it.
    for (std::uint16_t reg = 0x10; reg <= 0x24; reg += 4) {
        if (reg != 0x10)
            LogPrint("\t\t\t");
        const std::uint32_t bar = config_dword(bus, device, function, reg);
        LogPrint("0x%08lX\t", static_cast<unsigned long>(bar));
        // Bit 0 set marks an I/O register and clear marks a memory-mapped one; 0 is reported as
        // not implemented.
        if (bar == 0)
            LogPrint("Not Implemented\n");
        else if (bar & 1)
            LogPrint("I/O Register\n");
        else
            LogPrint("Memory-Mapped Register\n");
    }
}

// Lists the capabilities; `last` ends on the last one listed.
void print_capabilities(pcie_capability_cursor& cursor, pcie_capability_cursor& last)
{
    const std::uint8_t state = cursor.state();
    // State 255 prints nothing; state 254 prints the Express line and then reports the list as not
    // accessible.
    if (state == 255)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%d PCI Express device%sfound", int{cursor.express_count},
                  cursor.express_count == 1 ? " " : "s ");
    LogPrint("PCI Express Device:\t%s\t\t%s\n", cursor.express_count != 0 ? "Yes" : "No", text);
    if (state == 254) {
        LogPrint("PCI Cap List ID's:\tN/A\t\tCAP ID's not accessable\n");
        return;
    }
    if (cursor.count == 0) {
        LogPrint("PCI Cap List ID's:\tNone\t\tCapabilities list not implemented\n");
        return;
    }
    char name[PCI_NAME_SIZE];
    for (std::uint16_t i = 0; i < cursor.count; ++i) {
        // The capability printed is read from last after each post_advance.
        cursor.post_advance(last);
        pci_capability_name(last.id, name, sizeof name);
        if (i == 0)
            LogPrint("PCI Cap List ID's:\t0x%02X\t\t%s\n", unsigned{last.id}, name);
        else
            LogPrint("\t\t\t0x%02X\t\t%s\n", unsigned{last.id}, name);
    }
}

}  // namespace

void print_pci_function(std::uint16_t bus, std::uint16_t device, std::uint16_t function)
{
    LogPrint("Setting\t\t\tValue\t\tDescription\n");
    LogPrint("-----------------------------------------------------------------------------\n");
    print_identity(bus, device, function);
    print_base_addresses(bus, device, function);
    pcie_capability_cursor cursor(bus, device, function);
    // last starts as a copy, so a function with no listed capability still passes a valid cursor
    // to the dump.
    pcie_capability_cursor last = cursor;
    print_capabilities(cursor, last);
    dump_pci_registers(&last);
    LogPrint("\n\n");
}

int pci_information_subtest()
{
    begin_subtest("PCI Information Subtest ");
    for (std::uint16_t bus = 0; bus < 256; ++bus) {
        for (std::uint16_t device = 0; device < 32; ++device) {
            std::uint16_t id = config_word(bus, device, 0, 0x02);
            const bool present = answers(id);
            if (present) {
                // At a device above 0, this identifier ends the scan of the current bus; at device
                // 0 it is printed.
                if (id == SCAN_END_DEVICE && device > 0)
                    break;
                print_pci_function(bus, device, 0);
                // Only a bridge at device 0 gets the AGP report.
                if (device == 0 && (id == AGP_BRIDGE_B || id == AGP_BRIDGE_L))
                    print_agp_details(bus, device, 0, id);
            }
            // Functions 1-7 of a device whose function 0 does not answer are not probed.
            if (!present || (config_byte(bus, device, 0, 0x0E) & 0x80) == 0)
                continue;
            // Reached only when bit 7 of function 0's header type byte (0x0E) marks the device as
            // multifunction.
            for (std::uint16_t function = 1; function < 8; ++function) {
                // id holds the last identifier read: function 0's for function 1, then the
                // previous function's. From function 2 on, the probe stops once a function has
                // reported this identifier.
                if (id == SCAN_END_DEVICE && (function > 1 || device > 0))
                    break;
                id = config_word(bus, device, function, 0x02);
                if (answers(id))
                    print_pci_function(bus, device, function);
            }
        }
    }
    // This is the subtest's stop flag; test_pci_info ignores it.
    return end_subtest();
}

std::int32_t test_pci_info(TestEntry*)
{
    begin_subsection("PCI Device Information (pci_info) ");
    pci_information_subtest();
    return end_subsection();
}
