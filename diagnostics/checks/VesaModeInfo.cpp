#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/platform/VbeServices.h"

#include <array>

namespace {

std::uint16_t word_at(const std::array<std::uint8_t, VBE_MODE_INFO_COPY>& block, std::size_t offset)
{
    return static_cast<std::uint16_t>(block[offset] | block[offset + 1] << 8);
}

std::uint32_t dword_at(const std::array<std::uint8_t, VBE_MODE_INFO_COPY>& block, std::size_t offset)
{
    return word_at(block, offset) | static_cast<std::uint32_t>(word_at(block, offset + 2)) << 16;
}

} // namespace

int read_vesa_mode_info(std::uint16_t mode, VesaModeInfo* info)
{
    *info = VesaModeInfo{};
    std::array<std::uint8_t, VBE_MODE_INFO_COPY> block{};
    if (!get_vbe_mode_info(mode, block.data()))
        return 0;
    info->attributes = word_at(block, 0x00);
    info->win_granularity = word_at(block, 0x04);
    info->win_size = word_at(block, 0x06);
    info->bytes_per_scan_line = word_at(block, 0x10);
    info->x_resolution = word_at(block, 0x12);
    info->y_resolution = word_at(block, 0x14);
    info->x_char_size = block[0x16];
    info->y_char_size = block[0x17];
    info->bits_per_pixel = block[0x19];
    info->memory_model = block[0x1B];
    info->phys_base_ptr = dword_at(block, 0x28);
    info->linear_bytes_per_line = word_at(block, 0x32);
    info->max_pixel_clock = dword_at(block, 0x3E);
    return 1;
}

bool vesa_mode_supported(const VesaModeInfo& info)
{
    return (info.attributes & 3) == 3;
}
