/*
 * Sets and reads the display mode, VBE first with the legacy AH functions as fallback, all through
 * the one static register block. Since each call clears that block, every function reads its
 * results before calling another.
 */
#include "diagnostics/platform/VideoBios.h"

namespace {
constexpr uint16_t vbe_success = 0x004F;
constexpr uint16_t last_legacy_mode = 0x13;
}  // namespace

int set_display_mode(uint16_t mode) {
    RealModeRegisters& r = video_bios_block();
    r.set_ax(0x4F02);
    // 0x1FF keeps bits 0-8, the mode number: 0x4118 is sent as 0x118.
    r.set_bx(static_cast<uint16_t>(mode & 0x1FF));
    real_mode_interrupt(0x10, &r);
    if (r.ax() == vbe_success) return 1;
    // A BIOS without VBE still sets the legacy modes; the fallback reports whether the
    // mode was really set.
    if (mode <= last_legacy_mode) return set_legacy_mode(mode);
    return 0;
}

int get_display_mode(uint16_t* mode) {
    RealModeRegisters& r = video_bios_block();
    r.set_ax(0x4F03);
    real_mode_interrupt(0x10, &r);
    uint16_t m = 0;
    if (r.ax() == vbe_success) {
        m = r.bx();
    } else {
        get_legacy_mode(&m);
    }
    if (mode != nullptr) *mode = m;
    return 1;
}

int set_legacy_mode(uint16_t mode) {
    RealModeRegisters& r = video_bios_block();
    r.set_ah(0x00);
    r.set_al(static_cast<uint8_t>(mode));
    real_mode_interrupt(0x10, &r);
    uint16_t now = 0;
    get_legacy_mode(&now);
    // Only the low byte is compared, as AL carries only that.
    return now == (mode & 0xFF) ? 1 : 0;
}

int get_legacy_mode(uint16_t* mode) {
    RealModeRegisters& r = video_bios_block();
    r.set_ah(0x0F);
    real_mode_interrupt(0x10, &r);
    if (mode != nullptr) *mode = r.al();
    return 1;
}
