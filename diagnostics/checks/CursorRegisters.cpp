/*
 * Reads and writes the cursor registers as 32-bit words at offsets from the register base of
 * g_cmmgr. With a base of 0, writes do nothing and reads return 0.
 */
#include "diagnostics/checks/HardwareCursor.h"

#include "diagnostics/device/CMMgr.h"
#include "host/dos/Memory.h"

namespace {

void write_register(std::uint32_t offset, std::uint32_t value)
{
    if (const std::uint32_t base = g_cmmgr().RegisterBase())
        dos::poke32(base + offset, value);
}

} // namespace

std::uint32_t read_cursor_register(std::uint32_t offset)
{
    const std::uint32_t base = g_cmmgr().RegisterBase();
    return base ? dos::peek32(base + offset) : 0;
}

void rewrite_cursor_base()
{
    // Writes CURSOR_BASE back unchanged. set_cursor_control and set_cursor_position call this
    // after their own write, while set_cursor_base and set_cursor_palette do not.
    write_register(CURSOR_BASE, read_cursor_register(CURSOR_BASE));
}

void set_cursor_control(std::uint32_t value)
{
    write_register(CURSOR_CONTROL, value);
    rewrite_cursor_base();
}

void set_cursor_position(std::uint32_t value)
{
    write_register(CURSOR_POSITION, value);
    rewrite_cursor_base();
}

void set_cursor_base(std::uint32_t value)
{
    write_register(CURSOR_BASE, value);
}

void set_cursor_palette(const std::array<std::uint32_t, 4>& colours)
{
    // Colour i goes to the register at CURSOR_PALETTE + 4i.
    for (std::uint32_t i = 0; i < colours.size(); ++i)
        write_register(CURSOR_PALETTE + 4 * i, colours[i]);
}
