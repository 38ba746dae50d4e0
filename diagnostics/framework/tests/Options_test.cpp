/*
 * Tests option defaults, the per-family option mask, the mode bitmap lookup and the file-name
 * table, all of which live in globals. The fixture installs a platform whose family query returns
 * family_for_test. Each test therefore picks a family by assigning that variable before it calls
 * set_option_defaults or family_option_mask. TearDown restores the platform and clears g_options,
 * so no test sees a record left by another.
 */
#include "diagnostics/framework/ChipsetGate.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returned by test_family, the platform's family callback; tests assign it before the code under
// test asks for the family.
std::uint32_t family_for_test = 0;
std::uint32_t test_family() { return family_for_test; }

class OptionsTest : public ::testing::Test {
protected:
    // Only the first platform member, the family query, is supplied; the other two stay null.
    void SetUp() override { set_framework_platform({test_family, nullptr, nullptr}); }
    void TearDown() override
    {
        reset_framework_platform();
        g_options = OptionRecord{};
    }
};

} // namespace

TEST_F(OptionsTest, DefaultsOfEveryField)
{
    // Family 0x80000 has mask 0 in the table below. The expected CRC mode follows the mask:
    // families with a nonzero mask get CRC_FILE_AUTO (as 0x20000 does further down), and those
    // with mask 0 get CRC_FILE_READ.
    family_for_test = 0x80000;
    g_options = OptionRecord{};
    EXPECT_EQ(set_option_defaults(), 1);
    const OptionRecord& o = g_options;
    EXPECT_EQ(o.memory_test_start, 0u);
    EXPECT_EQ(o.memory_test_end, 0xC00000u);
    EXPECT_EQ(o.memory_test_percent, 100u);
    EXPECT_EQ(o.memory_test_distrib, 1u);
    EXPECT_EQ(o.crc_file_mode, CRC_FILE_READ);
    EXPECT_EQ(o.halt_on_error, 1u);
    EXPECT_EQ(o.subjective, 0u);
    EXPECT_EQ(o.metrics, 1u);
    EXPECT_EQ(o.debug, 0u);
    EXPECT_EQ(o.local_memory, 0u);
    EXPECT_EQ(o.burst_mask, 127);
    EXPECT_EQ(o.color, 0u);
    EXPECT_EQ(o.delay, 3u);
    // Every dword of the mode bitmap starts all ones, so every mode is selected after the defaults
    // are set.
    for (std::uint32_t dword : o.mode_bitmap)
        EXPECT_EQ(dword, 0xFFFFFFFFu);
    EXPECT_EQ(o.oem_pcd, 0);
    EXPECT_EQ(o.hcrc, 0u);
    EXPECT_EQ(o.blit_mask, 15);
    EXPECT_EQ(o.show_local_memory, 0u);
    EXPECT_EQ(o.x_reg_start, 0u);
    EXPECT_EQ(o.x_reg_end, 0u);
    EXPECT_EQ(o.r3d_mask, 7);
    EXPECT_EQ(o.gpce, GPCE_OFF);
    EXPECT_EQ(o.include_exclude_test, 0u);
    EXPECT_EQ(o.test_order, TEST_ORDER_TABLE);
    EXPECT_EQ(o.xbios, 0u);
    EXPECT_EQ(o.xpci, 0u);
    EXPECT_EQ(o.xcpu, 0u);
    EXPECT_EQ(o.vesa_seq, 0u);
    EXPECT_EQ(o.vesa_mode, 0u);
    EXPECT_EQ(o.ipe, 0u);
    EXPECT_EQ(o.display, 0x80000000u);
    EXPECT_EQ(o.engines, 0);
}

TEST_F(OptionsTest, CrcFileDefaultsToAutoWhenTheGateAllowsAnything)
{
    family_for_test = 0x20000;
    set_option_defaults();
    EXPECT_EQ(g_options.crc_file_mode, CRC_FILE_AUTO);
    family_for_test = 0x1000;
    set_option_defaults();
    EXPECT_EQ(g_options.crc_file_mode, CRC_FILE_READ);
}

// family_option_mask_for maps a family value directly to a mask, and family_option_mask must give
// the same result through the platform callback. The families 0x80000, 0x800, 0x4000, 0x1, 0x2,
// 0x1000 and 0 all get 0.
TEST_F(OptionsTest, ChipsetGateMaskByFamily)
{
    struct Case {
        std::uint32_t family;
        std::uint32_t mask;
    } cases[] = {
        {0x4, 0x7F5F},     {0x8, 0x7F5F},     {0x10, 0xFF5F},    {0x20, 0xFF5F},
        {0x40, 0xFFF5F},   {0x80, 0xFFF5F},   {0x100, 0xFFF5F},  {0x200, 0xFFF5F},
        {0x400, 0xFFF5F},  {0x2000, 0xFFF5F}, {0x20000, 0xFFF5F}, {0x40000, 0xFFF5F},
        {0x80000, 0},      {0x800, 0},        {0x4000, 0},       {0x1, 0},
        {0x2, 0},          {0x1000, 0},       {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(family_option_mask_for(c.family), c.mask) << std::hex << c.family;
        family_for_test = c.family;
        EXPECT_EQ(family_option_mask(), c.mask) << std::hex << c.family;
    }
}

// Each dword covers 32 modes counting up from 0x100: mode 0x100 + 32*d + k sits in bit 31 - k of
// dword d. For 0x121 the offset is 33, so d = 1, k = 1 and the bit is 30, which is 0x40000000.
// Modes 0x0FF and 0x200 fall outside the eight dwords and read as not selected.
TEST_F(OptionsTest, ModeBitmapPutsTheLowestModeOfEachDwordInItsTopBit)
{
    g_options = OptionRecord{};
    g_options.mode_bitmap[0] = 0x80000000u;  // mode 0x100
    g_options.mode_bitmap[1] = 0x00000001u;  // mode 0x13F
    g_options.mode_bitmap[7] = 0x00000001u;  // mode 0x1FF
    EXPECT_EQ(mode_is_selected(0x100), 1);
    EXPECT_EQ(mode_is_selected(0x101), 0);
    EXPECT_EQ(mode_is_selected(0x13F), 1);
    EXPECT_EQ(mode_is_selected(0x120), 0);
    EXPECT_EQ(mode_is_selected(0x1FF), 1);
    EXPECT_EQ(mode_is_selected(0x0FF), 0);
    EXPECT_EQ(mode_is_selected(0x200), 0);
    EXPECT_EQ(mode_bitmap_dword(0x121), 1);
    EXPECT_EQ(mode_bitmap_bit(0x121), 0x40000000u);
}

// set_file_name takes up to 255 characters. It refuses 256 characters or a null name by returning
// 0, and the old name then stays in place. The final reset stops the long name from leaking into
// later tests.
TEST_F(OptionsTest, FileNamesStartAsTheProgramsNamesAndRefuseWhatDoesNotFit)
{
    reset_file_names();
    EXPECT_STREQ(g_file_names.ini, "PRAXOTEK.INI");
    EXPECT_STREQ(g_file_names.log, "PRAXOTEK.LOG");
    EXPECT_STREQ(g_file_names.metrics, "METRICS.LOG");
    EXPECT_STREQ(g_file_names.crc, "PRAXOTEK.CRC");

    EXPECT_EQ(set_file_name(g_file_names.log, std::string(255, 'a').c_str()), 1);
    EXPECT_EQ(std::string(g_file_names.log), std::string(255, 'a'));
    EXPECT_EQ(set_file_name(g_file_names.log, std::string(256, 'b').c_str()), 0);
    EXPECT_EQ(std::string(g_file_names.log), std::string(255, 'a'));
    EXPECT_EQ(set_file_name(g_file_names.log, nullptr), 0);
    reset_file_names();
}
