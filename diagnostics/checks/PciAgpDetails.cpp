/*
 * Logs the AGP registers of the two host bridges that print_agp_details recognises by device
 * identifier, decoding enable bits and the aperture size; any other device prints nothing.
 */
#include "diagnostics/framework/Output.h"
#include "diagnostics/platform/PciConfig.h"
#include "diagnostics/checks/PciInfo.h"

namespace {

std::uint32_t dword_at(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t reg)
{
    std::uint32_t value = 0;
    pci_read_config_dword(bus, device, function, reg, &value);
    return value;
}

// Yields the prefix for the "%sabled" formats, giving Enabled or Disabled.
const char* abled(bool on) { return on ? "En" : "Dis"; }

// The aperture size in MB from the low six bits of the size register.
int aperture_megabytes(std::uint8_t size)
{
    // Only the listed codes are sizes; for example, 0x38 gives 32 MB, and any other code prints 0
    // MB.
    switch (size & 0x3F) {
    case 0x3F: return 4;
    case 0x3D: return 8;
    case 0x3B: return 16;
    case 0x38: return 32;
    case 0x30: return 64;
    case 0x20: return 128;
    case 0x00: return 256;
    default: return 0;
    }
}

}  // namespace

void print_agp_details(std::uint16_t bus, std::uint16_t device, std::uint16_t function, std::uint16_t device_id)
{
    const bool series_b = device_id == 0x7190;
    if (!series_b && device_id != 0x7180)
        return;
    // After the check above, any identifier other than 0x7190 can only be 0x7180, printed as
    // series L.
    LogPrint("Quarn(R) AGP Host Bridge Chipset, series %c:\n", series_b ? 'B' : 'L');
    LogPrint("AGP specific information follows:\n");
    LogPrint("Aperture Base\t\t0x%08lX\n", static_cast<unsigned long>(dword_at(bus, device, function, 0x10)));
    LogPrint("Status Register\t\t0x%08lX\n", static_cast<unsigned long>(dword_at(bus, device, function, 0xA4)));
    const std::uint32_t command = dword_at(bus, device, function, 0xA8);
    LogPrint("Command Register\t0x%08lX\t", static_cast<unsigned long>(command));
    LogPrint("AGP side-Band %sabled\n", abled(command & (1u << 9)));
    LogPrint("\t\t\t\t\tAGP %sabled\n", abled(command & (1u << 8)));
    const std::uint32_t control = dword_at(bus, device, function, 0xB0);
    LogPrint("Control Register\t0x%08lX\t", static_cast<unsigned long>(control));
    // Series B needs both bits 15 and 13 set; series L needs only bit 13.
    const bool synchronized =
        series_b ? (control & (1u << 15)) && (control & (1u << 13)) : (control & (1u << 13)) != 0;
    LogPrint("CPU/AGP Synchronization %sabled\n", abled(synchronized));
    LogPrint("\t\t\t\t\tGTLB %sabled\n", abled(control & (1u << 7)));
    // Only the low byte of the dword at 0xB4 is the size register.
    const std::uint8_t size = static_cast<std::uint8_t>(dword_at(bus, device, function, 0xB4));
    LogPrint("Aperture Size\t\t0x%02X\t\t%i MB\n\n\n", unsigned{size}, aperture_megabytes(size));
}
