#pragma once
// What the blit and cursor tests share about their modes: which modes take part, read
// through the named layout of the mode information block; the failing point when none did;
// the register set up after a mode set; and a mode step's result.

#include "diagnostics/checks/VesaTests.h"

#include <cstdint>
#include <initializer_list>

// The modes the rendering tests visit: 0x100 to 0x1FE.
inline constexpr std::uint16_t RENDER_FIRST_MODE = 0x100;
inline constexpr std::uint16_t RENDER_LAST_MODE = 0x1FE;

// ModeAttributes bits that a mode taking part has both set: supported (bit 0) and graphics
// (bit 4).
inline constexpr std::uint16_t RENDER_MODE_ATTRIBUTES = 0x11;
inline constexpr std::uint16_t RENDER_MIN_X_RESOLUTION = 640;
inline constexpr std::uint16_t RENDER_MIN_Y_RESOLUTION = 400;

// Whether the mode takes part: selected (the mode option), its information read into
// `info`, both attribute bits set, at least 640 x 400, and one of the `depths` in bits per
// pixel.
bool render_mode_qualifies(std::uint16_t mode, std::initializer_list<std::uint8_t> depths, VesaModeInfo* info);

// A mode step's result: 1 when the current subtest has a failure (its pass flag is 0),
// else 0.
int current_subtest_failed();

// The subtest's failing point when no mode took part: "Verify 16bit video mode support",
// "No 16bit modes - Check cache and '-o mode x' option", correct and actual 0.
void report_no_render_mode();

// Sets bit 0 of the VGA miscellaneous output register (read at register offset 0x3CC,
// written at 0x3C2); nothing while the register window is unmapped.
void set_misc_output_bit0();
