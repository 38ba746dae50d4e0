// The PCI capability names by capability identifier.

#include "diagnostics/checks/PciNameTables.h"

namespace {

// One row per identifier, 0x00 through 0x11 in ascending order, so each row's position equals its
// identifier.
const PciCapabilityRow capability_rows[] = {
    {0x00, "Reserved"},
    {0x01, "PCI Power Management Interface"},
    {0x02, "AGP - Accelerated Graphics Port"},
    {0x03, "VPD - Vital Product Data"},
    {0x04, "Slot Identification"},
    {0x05, "Message Signaled Interrupts"},
    {0x06, "CompactPCI Hot Swap"},
    {0x07, "PCI-X"},
    {0x08, "HyperTransport"},
    {0x09, "Vender Specific"},
    {0x0A, "Debug Port"},
    {0x0B, "CompactPCI Central Resource Control"},
    {0x0C, "PCI Hot-Plug"},
    {0x0D, "PCI Bridge Subsystem Vender ID"},
    {0x0E, "AGP 8x"},
    {0x0F, "Secure Device"},
    {0x10, "PCI Express"},
    {0x11, "MSI-X"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no other change.
std::span<const PciCapabilityRow> pci_capability_table() { return capability_rows; }
