/*
 * Blanks or unblanks the display in two steps: first the sequencer's clocking-mode register
 * through its index and data ports, then, 10 ms later, bit 31 of the VGA control register. Both
 * are reached as offsets in the chipset manager's register window, and only the one bit is changed
 * in each.
 */
#include "diagnostics/device/ScreenEnable.h"

#include "diagnostics/device/CMMgr.h"
#include "host/dos/Clock.h"
#include "host/dos/Memory.h"

#include <cstdint>

namespace {

constexpr uint32_t SEQ_INDEX = 0x3C4;
constexpr uint32_t SEQ_DATA = 0x3C5;
constexpr uint32_t VGA_CONTROL = 0x71400;
constexpr uint8_t SEQ_CLOCKING_MODE = 1;
constexpr uint8_t SCREEN_OFF_BIT = 0x20;
constexpr uint32_t VGA_DISPLAY_DISABLE = 0x80000000;

} // namespace

int set_screen_enable(int on)
{
    const uint32_t base = g_cmmgr().RegisterBase();
    if (base == 0)
        return 0;
    if (on != 0 && on != 1)
        return 1;
    // The index must be written first, because the data port then addresses that register.
    dos::poke8(base + SEQ_INDEX, SEQ_CLOCKING_MODE);
    const uint8_t clocking = dos::peek8(base + SEQ_DATA);
    dos::poke8(base + SEQ_DATA, on ? clocking & ~SCREEN_OFF_BIT : clocking | SCREEN_OFF_BIT);
    dos::delay_ms(10);
    const uint32_t control = dos::peek32(base + VGA_CONTROL);
    dos::poke32(base + VGA_CONTROL, on ? control & ~VGA_DISPLAY_DISABLE : control | VGA_DISPLAY_DISABLE);
    return 1;
}
