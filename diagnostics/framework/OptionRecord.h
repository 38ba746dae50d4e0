#pragma once
// The option record: one global instance that the option parser fills and every test
// reads. Fields in the order the program has always kept them; set_option_defaults gives
// each its default.

#include <cstdint>

// crc_file modes.
inline constexpr std::uint8_t CRC_FILE_READ = 0;
inline constexpr std::uint8_t CRC_FILE_CREATE = 1;
inline constexpr std::uint8_t CRC_FILE_ADD = 2;
inline constexpr std::uint8_t CRC_FILE_AUTO = 3;

// gpce (command-capture files).
inline constexpr std::uint8_t GPCE_OFF = 0;
inline constexpr std::uint8_t GPCE_BIN = 1;
inline constexpr std::uint8_t GPCE_KWT = 2;

// test_order.
inline constexpr std::uint32_t TEST_ORDER_TABLE = 0;
inline constexpr std::uint32_t TEST_ORDER_BY_NUMBER = 1;

// The display word: (DEV << 16) | (OPT << 24); this value means no display option.
inline constexpr std::uint32_t DISPLAY_NONE = 0x80000000u;

// VBE modes the mode bitmap covers, one bit each.
inline constexpr std::uint32_t MODE_BITMAP_FIRST = 0x100;
inline constexpr std::uint32_t MODE_BITMAP_LAST = 0x1FF;
inline constexpr int MODE_BITMAP_DWORDS = 8;

struct OptionRecord {
    std::uint32_t memory_test_start;    // graphics-memory offset
    std::uint32_t memory_test_end;
    std::uint32_t memory_test_percent;
    std::uint32_t memory_test_distrib;
    std::uint8_t crc_file_mode;         // CRC_FILE_*
    std::uint32_t halt_on_error;
    std::uint32_t subjective;
    std::uint32_t metrics;
    std::uint32_t debug;
    std::uint32_t local_memory;
    std::uint8_t burst_mask;
    std::uint32_t color;
    std::uint32_t delay;                // seconds
    std::uint32_t mode_bitmap[MODE_BITMAP_DWORDS];
    std::uint8_t oem_pcd;
    std::uint32_t hcrc;
    std::uint8_t blit_mask;
    std::uint32_t show_local_memory;
    std::uint32_t x_reg_start;          // register offsets
    std::uint32_t x_reg_end;
    std::uint8_t r3d_mask;
    std::uint8_t gpce;                  // GPCE_*
    std::uint32_t include_exclude_test;
    std::uint32_t test_order;           // TEST_ORDER_*
    std::uint32_t xbios;
    std::uint32_t xpci;                 // 0xDDDDVVVV device and vendor code
    std::uint32_t xcpu;
    std::uint32_t vesa_seq;
    std::uint32_t vesa_mode;
    std::uint32_t ipe;
    std::uint32_t display;              // display word, DISPLAY_NONE by default
    std::uint8_t engines;
};

// The program's option record.
extern OptionRecord g_options;

// Writes every default into g_options (crc_file is auto when the chipset gate allows any
// gated option, read otherwise); returns 1.
int set_option_defaults();

// The defaults for a given chipset gate mask.
OptionRecord default_options(std::uint32_t option_mask);

// 1 when the bit of VBE mode `mode` (0x100-0x1FF) is set in the mode bitmap, else 0.
int mode_is_selected(std::uint32_t mode);

// Where mode `mode` (0x100-0x1FF) lives in the bitmap: the lowest mode of each dword is its
// most significant bit.
inline constexpr int mode_bitmap_dword(std::uint32_t mode) { return int((mode - 0x100) / 32); }
inline constexpr std::uint32_t mode_bitmap_bit(std::uint32_t mode)
{
    return 1u << (31 - (mode - 0x100) % 32);
}
