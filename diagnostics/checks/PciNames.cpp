// The lookups over the PCI name tables.

#include "diagnostics/checks/PciNameTables.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void put_text(const char* text, char* out, std::size_t size)
{
    if (out == nullptr || size == 0)
        return;
    std::snprintf(out, size, "%s", text);
}

// A maker's name with one to three "%s" and no other '%' gets the registered name in each
// place; any other name stands as it is.
std::string fill_maker_name(const char* name)
{
    std::string text(name);
    std::size_t places = 0;
    for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != 's')
            return text;
        ++places;
    }
    if (places < 1 || places > 3)
        return text;
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            filled += PCI_MAKER_NAME;
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

const PciDeviceRow* find_device(std::span<const PciDeviceRow> rows, std::uint32_t vendor, std::uint32_t device)
{
    for (const PciDeviceRow& row : rows)
        if (row.name != nullptr && row.vendor == vendor && row.device == device)
            return &row;
    return nullptr;
}

}  // namespace

void pci_vendor_name(std::uint32_t vendor, char* out, std::size_t size)
{
    for (const PciVendorRow& row : pci_vendor_table())
        if (row.vendor == vendor)
            return put_text(row.name, out, size);
    put_text("Unknown", out, size);
}

void pci_device_name(std::uint32_t vendor, std::uint32_t device, char* out, std::size_t size, int lookup)
{
    if (lookup == 0)
        return put_text("Unknown", out, size);
    const PciDeviceRow* row = find_device(pci_maker_device_rows(), vendor, device);
    if (row == nullptr)
        row = find_device(pci_listed_device_rows(), vendor, device);
    if (row == nullptr)
        return put_text("Unknown", out, size);
    if (row->vendor == PCI_MAKER_VENDOR)
        return put_text(fill_maker_name(row->name).c_str(), out, size);
    put_text(row->name, out, size);
}

void pci_class_name(std::uint8_t class_code, char* out, std::size_t size)
{
    for (const PciClassRow& row : pci_class_table())
        if (row.class_code == class_code)
            return put_text(row.name, out, size);
    put_text("Reserved", out, size);
}

void pci_subclass_name(std::uint8_t class_code, std::uint8_t subclass, char* out, std::size_t size)
{
    for (const PciSubclassRow& row : pci_subclass_table())
        if (row.class_code == class_code && row.subclass == subclass)
            return put_text(row.name, out, size);
    put_text(subclass == 0x80 ? "Other" : "Unknown", out, size);
}

void pci_interface_name(std::uint8_t class_code, std::uint8_t subclass, std::uint8_t interface, char* out,
                        std::size_t size)
{
    for (const PciInterfaceRow& row : pci_interface_table())
        if (row.class_code == class_code && row.subclass == subclass && row.interface == interface)
            return put_text(row.name, out, size);
    put_text("", out, size);
}

void pci_capability_name(std::uint8_t id, char* out, std::size_t size)
{
    for (const PciCapabilityRow& row : pci_capability_table())
        if (row.id == id)
            return put_text(row.name, out, size);
    put_text("Not Defined", out, size);
}
