#pragma once
// The PCI information test: a description of every PCI function present, written to the
// log, with a register dump for the functions the xpci option selects.
//   PciInfoTest.cpp      the handler, the bus scan and print_pci_function
//   PciAgpDetails.cpp    print_agp_details
//   PciRegisterDump.cpp  dump_pci_registers and its window and port readers
// The name tables: PciNameTables.h.

#include "diagnostics/platform/PcieCapabilityCursor.h"

#include <cstdint>

int pci_information_subtest();
void print_pci_function(std::uint16_t bus, std::uint16_t device, std::uint16_t function);
void print_agp_details(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t device_id);

// Logs the dump when xpci selects the function; nothing for a null cursor. The range is
// 4096 bytes for a PCI Express function (one with a PCI Express capability anywhere in
// its list), else 256.
void dump_pci_registers(const pcie_capability_cursor* cursor);
// 1 when the xpci code (0xDDDDVVVV, an F nibble matching anything) selects the function
// whose identifier dword (device << 16 | vendor) is `ids`.
int xpci_selects(std::uint32_t xpci, std::uint32_t ids);

// Window readers (offsets 0-4095 of a function's space in the memory-mapped window) and
// port readers (registers 0-255); each fails with 0 outside its range.
int pcie_read_dword(std::uint32_t window, std::uint16_t offset, std::uint32_t* out);
int pcie_read_byte(std::uint32_t window, std::uint16_t offset, std::uint8_t* out);
int pci_read_config_dword_legacy(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg,
                                 std::uint32_t* out);
int pci_read_config_byte_legacy(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg,
                                std::uint8_t* out);
