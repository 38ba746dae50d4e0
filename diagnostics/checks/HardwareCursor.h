#pragma once
// The hardware cursor test (`test_render_cursor`, row name render_cursor): in every
// selected 15- and 16-bit mode of at least 640 x 400 the cursor is shown in its three
// 64 x 64 x 2 bpp modes over a gradient, moved from the bottom right corner to the middle
// of the screen, judged, and moved down out of sight again. With `hcrc` on the frame of each
// cursor mode is also checked by the hardware CRC (kind 0, the cursor mode's index as the
// sub-test) before the title line is drawn.
//   HardwareCursorTest.cpp  test_render_cursor, render_cursor_mode
//   RenderModes.h           the modes that take part (shared with the blit test)
//   MoveCursor.cpp          move_cursor
//   CursorRegisters.cpp     the cursor registers
//   CursorDrawings.cpp      the cursor image and the background gradient

#include "diagnostics/framework/TestEntry.h"
#include "diagnostics/checks/VesaTests.h"

#include <array>
#include <cstdint>

// Cursor registers, offsets into the graphics register space.
inline constexpr std::uint32_t CURSOR_CONTROL = 0x70080;    // 0 off; bits 2:0 the mode, bit 28 pipe B
inline constexpr std::uint32_t CURSOR_BASE = 0x70084;       // graphics address of the image
inline constexpr std::uint32_t CURSOR_POSITION = 0x70088;   // y << 16 | x, 12 bits each
inline constexpr std::uint32_t CURSOR_PALETTE = 0x70090;    // four 0xRRGGBB entries
inline constexpr std::uint32_t CURSOR_PIPE_B = 0x10000000;
inline constexpr std::uint32_t CURSOR_POSITION_MASK = 0x0FFF0FFF;
inline constexpr std::uint32_t CURSOR_BASE_MASK = 0x00FFFFF0;

inline constexpr std::uint32_t CURSOR_IMAGE_BYTES = 1024;    // 64 rows of 16 bytes

// One row of the fixed table of cursor modes.
struct CursorMode {
    std::uint32_t rows_per_band;
    std::uint32_t size;
    std::uint32_t control;
    const char* name;
};
extern const std::array<CursorMode, 3> CURSOR_MODES;

// The handler (the value of end_subsection).
std::int32_t test_render_cursor(TestEntry* entry);

// One mode's steps with its mode information; 1 when the current subtest has a failure,
// else 0.
int render_cursor_mode(std::uint16_t mode, const VesaModeInfo& info);

// Moves the cursor from where it stands to (x, y), clipped to the current mode's
// resolution, in steps of `step` pixels (0 counts as 1) along x, or along y when x does
// not change, 1 ms a step. The last position value written, 0 when none.
std::uint32_t move_cursor(std::uint32_t x, std::uint32_t y, std::uint32_t step);

// Register access; nothing is written, and 0 read, while the register window is unmapped.
std::uint32_t read_cursor_register(std::uint32_t offset);
// Writes the base register again with its own value, which latches the cursor.
void rewrite_cursor_base();
// The control or position register written, then the base rewritten.
void set_cursor_control(std::uint32_t value);
void set_cursor_position(std::uint32_t value);
void set_cursor_base(std::uint32_t value);
void set_cursor_palette(const std::array<std::uint32_t, 4>& colours);

// Writes the cursor image at the linear address `at`: four bands of 16 rows, each row the
// dwords a, a, c, c with (a, c) = (0, 0), (0, ~0), (~0, 0), (~0, ~0) band by band, so that
// each band shows one of the four 2-bit pixel values.
void write_cursor_image(std::uint32_t at);

// Fills the frame at the aperture's start (pitch x height bytes of 16-bit pixels) with
// red rising and blue falling from its first byte to its last; 15- or 16-bit layout.
void draw_cursor_gradient(std::uint32_t pitch, std::uint32_t height, std::uint32_t bits_per_pixel);
