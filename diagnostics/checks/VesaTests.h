#pragma once
// The VESA mode tests: the display modes of the video BIOS's mode list are set one by one
// (in list order, ascending, descending and in pairs) or one mode given as an option, each
// with a card of the mode's properties on the screen, the user's verdict (or a wait) and
// the graphics device's error status; a table of the tested modes goes to the log.
//   VesaModeInfo.cpp       read_vesa_mode_info: the fields of the mode information block
//   VesaModeList.cpp       build_vesa_mode_list, mode_excluded_by_selection
//   VesaSortModes.cpp      sort_modes
//   VesaSequenceOrder.cpp  the modes each order visits, the counts of a list
//   VesaLogTable.cpp       the log table: header, rows, row flags
//   VesaColourNames.cpp    the "Colors:" texts by depth
//   VesaMemoryModels.cpp   the "Memory Model:" texts
//   VesaErrorText.cpp      the error-status descriptions
//   VesaFrameClear.cpp     the frame clear, kept inside the mapped graphics memory
//   VesaModeCard.cpp       draw_vesa_mode_card: the card of the mode's properties
//   VesaAcceptance.cpp     vesa_acceptance: the user's verdict, or the wait
//   VesaModeSetTest.cpp    vesa_mode_set_test: one mode set, its test point and log row
//   TestVesaSeq.cpp        test_vesa_seq and its body vesa_mode_sequence
//   TestVesaMode.cpp       test_vesa_mode

#include "diagnostics/framework/TestEntry.h"
#include "diagnostics/framework/TestPoint.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Bits of the vesa_seq option.
inline constexpr std::uint32_t VESA_SEQ_BIOS_ORDER = 0x1;
inline constexpr std::uint32_t VESA_SEQ_ASCENDING = 0x2;
inline constexpr std::uint32_t VESA_SEQ_DESCENDING = 0x4;
inline constexpr std::uint32_t VESA_SEQ_COMBINATION = 0x8;
inline constexpr std::uint32_t VESA_SEQ_NO_ERROR_STATUS = 0x10;
inline constexpr std::uint32_t VESA_SEQ_SKIP_SELECTED = 0x20;
inline constexpr std::uint32_t VESA_SEQ_SKIP_8BIT = 0x80;
inline constexpr std::uint32_t VESA_SEQ_SKIP_15BIT = 0x100;
inline constexpr std::uint32_t VESA_SEQ_SKIP_16BIT = 0x200;
inline constexpr std::uint32_t VESA_SEQ_SKIP_24BIT = 0x400;
inline constexpr std::uint32_t VESA_SEQ_SKIP_32BIT = 0x800;

// The mode list: the BIOS's mode numbers and the terminator, with exclusion marks in the
// top four bits. An entry takes part in a sequence only when it is at most VESA_LAST_MODE.
inline constexpr std::size_t VESA_MODE_LIST_SIZE = 255;
inline constexpr std::uint16_t VESA_LIST_END = 0xFFFF;
inline constexpr std::uint16_t VESA_LAST_MODE = 0x1FE;
inline constexpr std::uint16_t VESA_MARK_UNFIT = 0x1000;      // depth or resolution
inline constexpr std::uint16_t VESA_MARK_DEPTH_LEFT_OUT = 0x2000;
inline constexpr std::uint16_t VESA_MARK_SELECTED = 0x4000;
inline constexpr std::uint16_t VESA_MARK_NO_INFO = 0x8000;

// Result codes of one mode set.
inline constexpr int VESA_PASSED = 0;
inline constexpr int VESA_FAILED = 1;
inline constexpr int VESA_ABORTED = 2;

// The fields of the VBE mode information block that the tests use, by the names of its
// layout (diagnostics/platform/VbeModeInfoLayout.h, which holds where each lies).
struct VesaModeInfo {
    std::uint16_t attributes;
    std::uint16_t win_granularity;        // KB
    std::uint16_t win_size;               // KB
    std::uint16_t bytes_per_scan_line;
    std::uint16_t x_resolution;
    std::uint16_t y_resolution;
    std::uint8_t x_char_size;
    std::uint8_t y_char_size;
    std::uint8_t bits_per_pixel;
    std::uint8_t memory_model;
    std::uint32_t phys_base_ptr;
    std::uint16_t linear_bytes_per_line;
    std::uint32_t max_pixel_clock;        // Hz
};

// The mode's information; 1 when read, else 0 with every field 0.
int read_vesa_mode_info(std::uint16_t mode, VesaModeInfo* info);
// ModeAttributes bits 0 and 1 (supported, with optional information) both set.
bool vesa_mode_supported(const VesaModeInfo& info);

// Fills `list` with the BIOS's modes and their marks; 1, or 0 when the BIOS list cannot be
// read.
int build_vesa_mode_list(std::span<std::uint16_t, VESA_MODE_LIST_SIZE> list);
// 1 when mode & 0xFFF lies in 0x101-0x1FE and is selected in the mode bitmap.
int mode_excluded_by_selection(std::uint16_t mode);
// Sorts the first `count` entries by entry & 0xFFF, ascending (a stable bubble sort); a
// count of 0, of 256 and more, or beyond the entries leaves the list unchanged.
void sort_modes(std::span<std::uint16_t> entries, std::size_t count);

// The sequences over a mode list in BIOS order (entries up to the terminator).
enum class VesaOrder { Bios, Ascending, Descending, Combination };
// Entries before the terminator (at most the list size).
std::size_t vesa_list_count(std::span<const std::uint16_t> list);
// Entries before the terminator that take part in a sequence.
std::uint32_t vesa_taking_part(std::span<const std::uint16_t> list);
// The mode sets of one order: list order, ascending or descending mode number, or the pairs
// (each mode with every later one, then itself twice, until T x T + T - 2 sets were made).
std::vector<std::uint16_t> vesa_order_modes(VesaOrder order, std::span<const std::uint16_t> list);
// The mode sets that the orders chosen by vesa_seq make together.
std::uint32_t vesa_tests_remaining(std::uint32_t vesa_seq, std::uint32_t taking_part);

// The log table of the tested modes.
void log_vesa_table_header();
// The row of a mode without information or support; all numbers 0 when it has none.
void log_vesa_unsupported_row(std::uint16_t mode, const VesaModeInfo& info);
// The row's two flags: the result ("P" passed, "-" aborted, else "F") and the error
// status ("F" when it was not 0, else "P").
struct VesaRowFlags {
    const char* result;
    const char* error_status;
};
VesaRowFlags vesa_row_flags(bool passed, int code, std::uint16_t error_status);
// The row of a mode that was set; the numbers after the resolution are 0 for an aborted one.
void log_vesa_mode_row(std::uint16_t mode, const VesaRowFlags& flags, const VesaModeInfo& info,
                       int code, const char* description);

// "16", "256", "32K (1:5:5:5)", "64K (5:6:5)", "16.8M (8:8:8)" or "???".
const char* vesa_colours_text(std::uint8_t bits_per_pixel);
// The memory model's text, e.g. "4-Packed Pixel", "9-Reserved by VESA", "16-OEM Defined".
void vesa_memory_model_text(std::uint8_t model, char* out, std::size_t size);

// "ESR error detected (0x%.4X)" for the status; the text lives as long as the program, so
// that the run's final report can show it.
const char* vesa_error_status_description(std::uint16_t error_status);

// The bytes the frame clear of a mode writes: pitch x height, at most the graphics memory
// mapped at the aperture's start.
std::uint32_t vesa_frame_clear_bytes(std::uint32_t pitch, std::uint32_t height);
// Clears the frame of a mode from the aperture's start, within the mapped memory.
void clear_vesa_frame(std::uint32_t pitch, std::uint32_t height);

// Draws the card of a mode just set: blue bars, the title, the tests remaining (when not
// 0), the mode's properties and, with subjective on, the acceptance prompt.
void draw_vesa_mode_card(std::uint16_t mode, const VesaModeInfo& info, const char* title,
                         std::uint32_t remaining);

// The user's verdict on the card (subjective on), or a wait of delay seconds; fills the
// point's acceptance fields and gives the result code.
int vesa_acceptance(TestPoint& point, const char* text);

// Sets the mode, shows its card, checks the error status, asks for the verdict, writes the
// log row and sets the display mode found at the start again; the result code.
int vesa_mode_set_test(std::uint16_t mode, const char* title, std::uint32_t remaining);

// The handlers. test_vesa_seq runs the sequences chosen by vesa_seq and gives 1 (stop the
// run) only when a sequence stopped early; test_vesa_mode tests the mode vesa_mode and
// gives the value of end_subsection.
std::int32_t test_vesa_seq(TestEntry* entry);
int vesa_mode_sequence();
std::int32_t test_vesa_mode(TestEntry* entry);
