#pragma once
// The name tables of the PCI information test, and the lookups over them:
//   PciVendorTable.cpp       the 60 vendor rows
//   PciMakerDeviceTable.cpp  the platform maker's device rows (vendor 0x8086), named with
//                            "%s" where the maker's registered name stands
//   PciDeviceRowsListed.cpp  the rows of the other vendors, generated at build time from
//                            the system's PCI ID list (scripts/pci_device_rows.awk)
//   PciClassTable.cpp        class, sub-class and programming-interface names
//   PciCapabilityTable.cpp   capability names
//   PciNames.cpp             the lookups
// Every lookup writes a NUL-terminated text into `out` (cut to `size`).

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint32_t PCI_MAKER_VENDOR = 0x8086;
inline constexpr const char PCI_MAKER_NAME[] = "Quarn(R)";
inline constexpr std::size_t PCI_NAME_SIZE = 128;

struct PciVendorRow {
    std::uint32_t vendor;
    const char* name;
};

struct PciDeviceRow {
    std::uint32_t vendor;
    std::uint32_t device;
    const char* name;
};

// Sub-class names; `interface` rows also name a programming interface (any = -1).
struct PciClassRow {
    std::uint8_t class_code;
    const char* name;
};
struct PciSubclassRow {
    std::uint8_t class_code;
    std::uint8_t subclass;
    const char* name;
};
struct PciInterfaceRow {
    std::uint8_t class_code;
    std::uint8_t subclass;
    std::uint8_t interface;
    const char* name;
};
struct PciCapabilityRow {
    std::uint8_t id;
    const char* name;
};

std::span<const PciVendorRow> pci_vendor_table();
std::span<const PciDeviceRow> pci_maker_device_rows();
std::span<const PciDeviceRow> pci_listed_device_rows();
std::span<const PciClassRow> pci_class_table();
std::span<const PciSubclassRow> pci_subclass_table();
std::span<const PciInterfaceRow> pci_interface_table();
std::span<const PciCapabilityRow> pci_capability_table();

// The vendor's name, or "Unknown".
void pci_vendor_name(std::uint32_t vendor, char* out, std::size_t size);
// With lookup 0 always "Unknown"; otherwise the first row with both identifiers ("%s" in
// a maker's row filled with the maker's registered name), or "Unknown".
void pci_device_name(std::uint32_t vendor, std::uint32_t device, char* out, std::size_t size, int lookup);
void pci_class_name(std::uint8_t class_code, char* out, std::size_t size);
// "Unknown" for a sub-class the tables do not list.
void pci_subclass_name(std::uint8_t class_code, std::uint8_t subclass, char* out, std::size_t size);
// Empty when the tables give no name for the programming interface.
void pci_interface_name(std::uint8_t class_code, std::uint8_t subclass, std::uint8_t interface, char* out,
                        std::size_t size);
void pci_capability_name(std::uint8_t id, char* out, std::size_t size);
