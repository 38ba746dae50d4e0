/*
 * Wraps three interrupt 21h calls that share one static register block, which dos_registers clears
 * on each fetch. A caller must copy out what it needs from one call before fetching the block
 * again.
 */
#include "diagnostics/platform/DosServices.h"

#include "diagnostics/platform/DpmiServices.h"
#include "host/dos/Files.h"

namespace {

// The register block the DOS services share.
RealModeRegisters& dos_registers() {
    static RealModeRegisters block;
    block = RealModeRegisters{};
    return block;
}

}  // namespace

uint16_t get_dos_version() {
    RealModeRegisters& r = dos_registers();
    r.set_ax(0x3001);
    real_mode_interrupt(0x21, &r);
    return static_cast<uint16_t>(r.al() * 100 + r.ah());
}

int emm_driver_present() {
    static const char* const names[] = {"EMMXXXX0", "EMMQXXX0", "$MMXXXX0"};
    uint16_t handle = 0;
    bool opened = false;
    for (const char* name : names) {
        if (dos::open_read(name, handle)) {
            opened = true;
            break;
        }
    }
    if (!opened) return 0;
    RealModeRegisters& r = dos_registers();
    r.set_ax(0x4400);
    r.set_bx(handle);
    real_mode_interrupt(0x21, &r);
    // IOCTL 4400h sets DL bit 7 for a character device. A plain file with the same name leaves it
    // clear and gives 0.
    bool device = !r.carry() && (r.dl() & 0x80) != 0;
    dos::close_handle(handle);
    return device ? 1 : 0;
}

uint32_t free_disk_space() {
    RealModeRegisters& r = dos_registers();
    r.set_ah(0x19);
    real_mode_interrupt(0x21, &r);
    uint8_t drive = r.al();
    // s is the same block as r and has just been cleared, which is why the drive was copied out
    // first. 19h counts drives from 0, while 36h takes 1 for A.
    RealModeRegisters& s = dos_registers();
    s.set_ah(0x36);
    s.set_dl(static_cast<uint8_t>(drive + 1));
    real_mode_interrupt(0x21, &s);
    if (s.ax() == 0xFFFF) return 0;
    // The product is clusters × sectors per cluster × bytes per sector, computed in 64 bits: 1000
    // × 8 × 512 gives 4,096,000. Anything above 0xFFFFFFFF is clamped to it.
    uint64_t bytes = uint64_t{s.bx()} * s.ax() * s.cx();
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}
