/*
 * Checks how raster operation codes are sorted into a BlitForm by the inputs they read, and which
 * mask bit each form gets. It also checks how BlitGrid splits a 640 x 480, 16-bit frame into
 * cells, and the exact dword stream cell_blit builds for each form. Each parameterised case is
 * named by its operation code in two hex digits.
 */
#include "diagnostics/checks/BlitCommands.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pairs an operation code with the form blit_form must return for it.
struct rop_case {
    std::uint8_t rop;
    BlitForm form;
};

class RopClasses : public ::testing::TestWithParam<rop_case> {};

TEST_P(RopClasses, FormFollowsWhatTheOperationReads)
{
    EXPECT_EQ(blit_form(GetParam().rop), GetParam().form);
}

// Under the truth-table convention of the loop below (P = 0xF0, S = 0xCC, D = 0xAA), 0x66 is 0xCC
// ^ 0xAA (source with destination) and 0x5A is 0xF0 ^ 0xAA (pattern with destination). 0x55 and
// 0xAA read only the destination, so they fall into the colour form alongside the constants 0x00
// and 0xFF.
INSTANTIATE_TEST_SUITE_P(Operations, RopClasses,
                         ::testing::Values(rop_case{0xCC, BlitForm::source_copy}, rop_case{0x33, BlitForm::source_copy},
                                           rop_case{0x66, BlitForm::source_copy}, rop_case{0xF0, BlitForm::pattern},
                                           rop_case{0x0F, BlitForm::pattern}, rop_case{0x5A, BlitForm::pattern},
                                           rop_case{0x00, BlitForm::colour}, rop_case{0xFF, BlitForm::colour},
                                           rop_case{0x55, BlitForm::colour}, rop_case{0xAA, BlitForm::colour},
                                           rop_case{0xB8, BlitForm::full}, rop_case{0xE2, BlitForm::full}),
                         [](const auto& info) { return "Rop0x" + case_name::hex(info.param.rop, 2); });

TEST(RopClasses, EveryOperationReadsWhatItsTruthTableDependsOn)
{
    // Exhaustive over all 256 codes, so rop_uses_source and rop_uses_pattern must agree with the
    // truth table for every operation and not just the listed ones.
    for (unsigned rop = 0; rop < 256; ++rop) {
        // The operation's value over P = 0xF0, S = 0xCC, D = 0xAA with one input flipped.
        auto value = [rop](unsigned p, unsigned s, unsigned d) { return (rop >> (p << 2 | s << 1 | d)) & 1; };
        // An input counts as read when flipping it alone changes the result for at least one
        // setting of the other two. For 0xCC with p = 0, d = 0, s = 1 selects bit 2 (set) and s =
        // 0 selects bit 0 (clear), so source is read.
        bool source = false, pattern = false;
        for (unsigned p = 0; p < 2; ++p)
            for (unsigned s = 0; s < 2; ++s)
                for (unsigned d = 0; d < 2; ++d) {
                    source |= value(p, s, d) != value(p, 1 - s, d);
                    pattern |= value(p, s, d) != value(1 - p, s, d);
                }
        // The code is streamed so a failure names the operation.
        EXPECT_EQ(rop_uses_source(static_cast<std::uint8_t>(rop)), source) << rop;
        EXPECT_EQ(rop_uses_pattern(static_cast<std::uint8_t>(rop)), pattern) << rop;
    }
}

TEST(RopClasses, MaskBits)
{
    // Each form gets its own single bit, from 0x1 for full to 0x8 for source copy.
    EXPECT_EQ(blit_mask_bit(BlitForm::full), 0x1);
    EXPECT_EQ(blit_mask_bit(BlitForm::pattern), 0x2);
    EXPECT_EQ(blit_mask_bit(BlitForm::colour), 0x4);
    EXPECT_EQ(blit_mask_bit(BlitForm::source_copy), 0x8);
}

// 640 x 480 at 16 bits with 1280 bytes a line.
BlitGrid vga_grid()
{
    BlitGrid grid;
    grid.pitch = 1280;
    grid.x_resolution = 640;
    grid.y_resolution = 480;
    grid.bytes_per_pixel = 2;
    // The source and pattern addresses reappear as the last dwords of the full-form stream below.
    grid.source = 0xB00000;
    grid.pattern = 0xB40000;
    return grid;
}

TEST(BlitGrid, CellsOf640x480)
{
    const BlitGrid grid = vga_grid();
    // 40 x 30 is 640 / 16 by 480 / 16, so the frame holds 16 x 16 = 256 cells, one per operation
    // code. 40 pixels of 2 bytes make the 80-byte cell width.
    EXPECT_EQ(grid.cell_width(), 40u);
    EXPECT_EQ(grid.cell_height(), 30u);
    EXPECT_EQ(grid.cell_bytes(), 80u);
    EXPECT_EQ(grid.cell_offset(0), 0u);
    // Cell n sits at column n % 16 times 80 bytes plus row n / 16 times 30 lines of 1280 bytes.
    // Cell 16 begins the second row, and cell 255 is column 15, row 15.
    EXPECT_EQ(grid.cell_offset(15), 15u * 80);
    EXPECT_EQ(grid.cell_offset(16), 30u * 1280);
    EXPECT_EQ(grid.cell_offset(255), 15u * 80 + 15u * 30 * 1280);
}

// Pairs an operation code with the whole dword stream expected for its cell.
struct stream_case {
    std::uint8_t rop;
    std::vector<std::uint32_t> dwords;
};

class CellBlit : public ::testing::TestWithParam<stream_case> {};

// The destination dword is the cell of the operation code itself. 0xB8 = 184 = 11 x 16 + 8 gives 8
// * 80 + 11 * 30 * 1280, 0xCC = 204 is column 12, row 12, and 0xF0 = 240 is column 0, row 15. The
// tail then varies by form: the source pitch and both addresses for full, 0xFFFF for the colour
// form.
TEST_P(CellBlit, DwordsOfTheForm)
{
    const BlitDwords blit = cell_blit(GetParam().rop, vga_grid());
    const std::span<const std::uint32_t> dwords = blit.view();
    // The whole stream is compared, so an extra or missing dword fails the case as well as a wrong
    // value.
    EXPECT_EQ(std::vector<std::uint32_t>(dwords.begin(), dwords.end()), GetParam().dwords);
}

// Control: ROP << 16, 16-bit depth, pitch -1280 (0xFB00); cell 40 x 30; source pitch -640.
INSTANTIATE_TEST_SUITE_P(
    Forms, CellBlit,
    ::testing::Values(stream_case{0xB8, {0x55400007, 0x01B8FB00, 0, 0x001E0028, 8u * 80 + 11u * 30 * 1280, 0xFD80, 0,
                                         0xB00000, 0xB40000}},
                      stream_case{0xCC, {0x54C00006, 0x01CCFB00, 0, 0x001E0028, 12u * 80 + 12u * 30 * 1280, 0, 0xFD80,
                                         0xB00000, 0}},
                      stream_case{0xF0, {0x54400004, 0x01F0FB00, 0, 0x001E0028, 15u * 30 * 1280, 0xB40000, 0}},
                      stream_case{0x00, {0x54000004, 0x0100FB00, 0, 0x001E0028, 0, 0xFFFF, 0}},
                      stream_case{0xFF, {0x54000004, 0x01FFFB00, 0, 0x001E0028, 15u * 80 + 15u * 30 * 1280, 0xFFFF, 0}}),
    [](const auto& info) { return "Rop0x" + case_name::hex(info.param.rop, 2); });

} // namespace
