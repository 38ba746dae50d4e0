#include "diagnostics/BusMaster.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/platform/PciConfig.h"

namespace {

constexpr std::uint16_t command_status = 0x04;
constexpr std::uint32_t decode_and_master = 0x7; // I/O space, memory space, bus master
// The status half is written as 0: its error bits are cleared by writing 1s, so writing
// back what was read would clear errors that a test is meant to see.
constexpr std::uint32_t command_half = 0xFFFF;

} // namespace

wa_BusMaster::wa_BusMaster()
{
    if ((g_cmmgr().MchFamily(0) & family_mask) == 0)
        return;
    // The graphics device the chipset manager found; none found, nothing to enable.
    if (g_cmmgr().GfxFamily(0) == 0 || gfxBus == 0xFFFF || gfxDevice == 0xFFFF) {
        failed = 1;
        return;
    }
    bus_ = gfxBus;
    device_ = gfxDevice;
    std::uint32_t found = 0;
    std::uint32_t after = 0;
    const bool read = pci_read_config_dword(bus_, device_, 0, command_status, &found) == 1;
    const bool written =
        read && pci_write_config_dword(bus_, device_, 0, command_status, (found & command_half) | decode_and_master) == 1;
    const bool read_back = written && pci_read_config_dword(bus_, device_, 0, command_status, &after) == 1;
    saved = found;
    failed = (read && written && read_back && (after & decode_and_master) == decode_and_master) ? 0 : 1;
    restore = (!failed && (after & command_half) != (found & command_half)) ? 1 : 0;
}

wa_BusMaster::~wa_BusMaster()
{
    if (restore != 1)
        return;
    if (pci_write_config_dword(bus_, device_, 0, command_status, saved & command_half) != 1)
        failed = 1;
    restore = 0;
}
