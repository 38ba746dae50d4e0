/*
 * Builds the dwords of one 2D blit per raster operation. rop_uses_source and rop_uses_pattern test
 * the rop's truth table, blit_form picks the command from them, and cell_blit fills that command
 * with the grid's cell size, position and pitches.
 */
#include "diagnostics/checks/BlitCommands.h"

namespace {

constexpr std::uint32_t DEPTH_16_BITS = 0x01000000;
constexpr std::uint32_t FULL_BLIT = 0x55400007;
constexpr std::uint32_t SOURCE_COPY_BLIT = 0x54C00006;
constexpr std::uint32_t PATTERN_BLIT = 0x54400004;
constexpr std::uint32_t COLOUR_BLIT = 0x54000004;
constexpr std::uint32_t FILL_COLOUR = 0xFFFF;

std::uint32_t negated_pitch(std::uint32_t pitch)
{
    // The pitch's two's complement in 16 bits: 2048 gives 0xF800.
    return (0u - pitch) & 0xFFFF;
}

} // namespace

bool rop_uses_source(std::uint8_t rop)
{
    // Compares each result bit with the one whose source bit differs but whose pattern and
    // destination bits match. 0xCC gives 0x33, so it reads the source; 0xF0 gives 0, so it does
    // not.
    return (((rop >> 2) ^ rop) & 0x33) != 0;
}

bool rop_uses_pattern(std::uint8_t rop)
{
    // The same test with the pattern bits four apart: 0xF0 gives 0x0F, while 0xCC gives 0.
    return (((rop >> 4) ^ rop) & 0x0F) != 0;
}

BlitForm blit_form(std::uint8_t rop)
{
    const bool source = rop_uses_source(rop), pattern = rop_uses_pattern(rop);
    if (source && pattern)
        return BlitForm::full;
    if (source)
        return BlitForm::source_copy;
    return pattern ? BlitForm::pattern : BlitForm::colour;
}

std::uint8_t blit_mask_bit(BlitForm form)
{
    switch (form) {
    case BlitForm::full:
        return 0x1;
    case BlitForm::source_copy:
        return 0x8;
    case BlitForm::pattern:
        return 0x2;
    case BlitForm::colour:
        return 0x4;
    }
    return 0;
}

std::uint32_t BlitGrid::cell_offset(std::uint8_t rop) const
{
    // Column rop % 16, row rop / 16. With pitch 2048, 2 bytes per pixel and 768 lines, rop 0x23
    // lands at 3 x 128 + 2 x 48 x 2048 = 196992.
    return (rop % 16u) * cell_bytes() + (rop / 16u) * cell_height() * pitch;
}

BlitDwords cell_blit(std::uint8_t rop, const BlitGrid& grid)
{
    const std::uint32_t control = static_cast<std::uint32_t>(rop) << 16 | DEPTH_16_BITS | negated_pitch(grid.pitch);
    const std::uint32_t bottom_right = grid.cell_height() << 16 | grid.cell_width();
    const std::uint32_t destination = grid.cell_offset(rop);
    const std::uint32_t source_pitch = negated_pitch(grid.x_resolution);
    switch (blit_form(rop)) {
    case BlitForm::full:
        return {{FULL_BLIT, control, 0, bottom_right, destination, source_pitch, 0, grid.source, grid.pattern}, 9};
    case BlitForm::source_copy:
        return {{SOURCE_COPY_BLIT, control, 0, bottom_right, destination, 0, source_pitch, grid.source, 0}, 9};
    case BlitForm::pattern:
        return {{PATTERN_BLIT, control, 0, bottom_right, destination, grid.pattern, 0}, 7};
    case BlitForm::colour:
        return {{COLOUR_BLIT, control, 0, bottom_right, destination, FILL_COLOUR, 0}, 7};
    }
    return {};
}
