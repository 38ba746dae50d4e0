/*
 * Holds the program's one option record and builds its defaults. default_options fills a record
 * for a given chipset gate mask, set_option_defaults stores the record for the mask
 * family_option_mask returns, and mode_is_selected reads the mode bitmap of the stored record.
 */
#include "diagnostics/framework/OptionRecord.h"

#include "diagnostics/framework/ChipsetGate.h"

OptionRecord g_options{};

OptionRecord default_options(std::uint32_t option_mask)
{
    OptionRecord o{};
    o.memory_test_start = 0;
    o.memory_test_end = 0xC00000;
    o.memory_test_percent = 100;
    o.memory_test_distrib = 1;
    // Any nonzero gate mask makes the CRC file mode auto; a mask of 0 leaves it at read.
    o.crc_file_mode = option_mask != 0 ? CRC_FILE_AUTO : CRC_FILE_READ;
    o.halt_on_error = 1;
    o.subjective = 0;
    o.metrics = 1;
    o.debug = 0;
    o.local_memory = 0;
    o.burst_mask = 127;
    o.color = 0;
    o.delay = 3;
    // All 8 dwords hold 256 bits, one per VBE mode 0x100-0x1FF, so every mode starts selected.
    for (std::uint32_t& dword : o.mode_bitmap)
        dword = 0xFFFFFFFFu;
    o.oem_pcd = 0;
    o.hcrc = 0;
    o.blit_mask = 15;
    o.show_local_memory = 0;
    o.x_reg_start = 0;
    o.x_reg_end = 0;
    o.r3d_mask = 7;
    o.gpce = GPCE_OFF;
    o.include_exclude_test = 0;
    o.test_order = TEST_ORDER_TABLE;
    o.xbios = 0;
    o.xpci = 0;
    o.xcpu = 0;
    o.vesa_seq = 0;
    o.vesa_mode = 0;
    o.ipe = 0;
    o.display = DISPLAY_NONE;
    o.engines = 0;
    return o;
}

int set_option_defaults()
{
    g_options = default_options(family_option_mask());
    return 1;
}

int mode_is_selected(std::uint32_t mode)
{
    // Modes outside 0x100-0x1FF have no bit and count as not selected. Mode 0x105 gives dword 0
    // and bit 1u << 26, since 31 - 5 = 26.
    if (mode < MODE_BITMAP_FIRST || mode > MODE_BITMAP_LAST)
        return 0;
    return (g_options.mode_bitmap[mode_bitmap_dword(mode)] & mode_bitmap_bit(mode)) != 0 ? 1 : 0;
}
