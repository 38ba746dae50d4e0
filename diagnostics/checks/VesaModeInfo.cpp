/*
 * Reads one mode's VBE mode information block into a local buffer and copies the fields the tests
 * use into a VesaModeInfo. It also tests the attribute bits that mark a mode as usable. Callers
 * read the mode first, then pass the result to vesa_mode_supported.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/platform/VbeModeInfoLayout.h"
#include "diagnostics/platform/VbeServices.h"

#include <array>

int read_vesa_mode_info(std::uint16_t mode, VesaModeInfo* info)
{
    *info = VesaModeInfo{};
    std::array<std::uint8_t, VBE_MODE_INFO_COPY> block{};
    if (!get_vbe_mode_info(mode, block.data()))
        return 0;
    namespace field = vbe_mode_info;
    info->attributes = vbe_field(block, field::attributes);
    info->win_granularity = vbe_field(block, field::win_granularity);
    info->win_size = vbe_field(block, field::win_size);
    info->bytes_per_scan_line = vbe_field(block, field::bytes_per_scan_line);
    info->x_resolution = vbe_field(block, field::x_resolution);
    info->y_resolution = vbe_field(block, field::y_resolution);
    info->x_char_size = vbe_field(block, field::x_char_size);
    info->y_char_size = vbe_field(block, field::y_char_size);
    info->bits_per_pixel = vbe_field(block, field::bits_per_pixel);
    info->memory_model = vbe_field(block, field::memory_model);
    info->phys_base_ptr = vbe_field(block, field::phys_base_ptr);
    info->linear_bytes_per_line = vbe_field(block, field::linear_bytes_per_line);
    info->max_pixel_clock = vbe_field(block, field::max_pixel_clock);
    return 1;
}

bool vesa_mode_supported(const VesaModeInfo& info)
{
    // Bits 0 and 1 must both be set. For example, attributes 0x1B give 0x1B & 3 = 3, so the mode
    // is supported, while 0x19 gives 1, so it is not.
    return (info.attributes & 3) == 3;
}
