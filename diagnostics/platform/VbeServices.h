#pragma once
// Video BIOS services through real-mode interrupt 10h: the VBE functions (4F00h controller
// information with its cache, 4F01h mode information, 4F10h power management, 4F11h flat
// panel, 4F15h display data channel), the legacy cursor function, and the video BIOS's own
// functions 5F01h (build number) and 5F64h (display devices). Each returns 1 on success
// and 0 on failure and writes its outputs only on success, unless said otherwise.

#include <cstdint>

constexpr std::size_t VBE_CONTROLLER_INFO_SIZE = 512;
constexpr std::size_t VBE_MODE_INFO_COPY = 255;

// The short form of one mode.
struct ModeSummary {
    uint16_t mode;
    int32_t width;
    int32_t height;
    int32_t linearPitch;     // the mode information block's linear_bytes_per_line
    uint8_t bitsPerPixel;
    uint8_t refresh;         // bit 1 56 Hz, 2 60 Hz, 3 70 Hz, 5 75 Hz, 6 85 Hz
    uint16_t attributes;
};

// The 512-byte controller block; its five far pointers replaced by offsets into the block
// (0 for a pointer the BIOS gave outside the block). Cached after the first success.
int get_vbe_controller_info(uint8_t* out);
// Mode numbers into `out`: at most capacity - 1 and then 0xFFFF; 1 when the whole list fitted.
int get_vbe_mode_list(uint16_t* out, std::size_t capacity);
int get_vbe_mode_info(uint16_t mode, uint8_t* out);
int get_mode_summary(uint16_t mode, ModeSummary* out);
int get_vbe_oem_revision(uint16_t* out);
int get_vbe_pm_info(uint8_t sub_function, uint8_t* version, uint8_t* states);
int get_ddc_capabilities(uint16_t unit, uint8_t* transfer_time, uint8_t* levels);
int read_edid_block(uint16_t unit, uint16_t block, uint8_t* out);
int get_flat_panel_supplemental_info(uint8_t* out);
int get_flat_panel_info(uint8_t* out);
int set_cursor_position(uint8_t row, uint8_t column, uint8_t page);
int get_rom_build_number(char* out);
int get_display_device_state(uint16_t* out);
int get_display_devices(uint16_t* out);
int set_display_devices(uint16_t devices);

// Forgets the cached controller block (a new run, or a test).
void reset_vbe_controller_cache();
