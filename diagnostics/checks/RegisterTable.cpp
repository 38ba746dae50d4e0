/*
 * Holds the register test's ranges as a constant array with static storage, so the span handed to
 * callers stays valid for the whole run; each row gives the first and last offsets, the writable
 * mask and a name.
 */
#include "diagnostics/checks/RegisterTable.h"

namespace {

constexpr RegisterRange register_table[] = {
    {0x30000, 0x30003, 0x00000001, "OV0ADD"},
    {0x30010, 0x30027, 0x00FFFFFF, "GAMMA[5:0]"},
    {0x60000, 0x60003, 0x1FFF0FFF, "HTOTAL_A"},
    {0x60004, 0x60007, 0x1FFF1FFF, "HBLANK_A"},
    {0x60008, 0x6000B, 0x1FFF1FFF, "HSYNC_A"},
    {0x6000C, 0x6000F, 0x1FFF0FFF, "VTOTAL_A"},
    {0x60010, 0x60013, 0x1FFF1FFF, "VBLANK_A"},
    {0x60014, 0x60017, 0x1FFF1FFF, "VSYNC_A"},
    {0x6001C, 0x6001F, 0x0FFF0FFF, "PIPEASRC"},
    {0x61100, 0x61103, 0xC0008C18, "ADPA"},
};

} // namespace

std::span<const RegisterRange> register_test_table()
{
    return register_table;
}
