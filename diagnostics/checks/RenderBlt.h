#pragma once
// The 2D blit rendering test (`test_render_blt`, row name render_blt): in every selected
// 16-bit mode of at least 640 x 400 the engine draws 256 cells, one per raster operation,
// over a striped background from a bitmap and an 8 x 8 pattern; the picture is judged by
// the user (or passes after a delay) and by a CRC, the display pipe's against the built-in
// table or a software CRC of the frame against the CRC file.
//   RenderBlt.cpp     test_render_blt, render_blt_mode
//   RenderModes.h     the modes that take part (shared with the cursor test)
//   BlitCommands.h    the cells and their blit commands
//   BlitScreen.h      the pattern and the background stripes
//   BitmapLoader.h    load_bitmap_rgb565
//   HcrcPoint.h       the hardware-CRC test point

#include "diagnostics/framework/TestEntry.h"
#include "diagnostics/checks/VesaTests.h"

#include <cstdint>

// Off-screen places in the aperture: the bitmap (rows XResolution bytes apart) and the
// pattern, both inside the aperture's backed 12 MB.
inline constexpr std::uint32_t BLIT_BITMAP_OFFSET = 0xB00000;
inline constexpr std::uint32_t BLIT_PATTERN_OFFSET = 0xB40000;
inline constexpr const char SMALL_CHIP_BITMAP[] = "T5KCHIPS.BMP";   // cells up to 40 pixels wide
inline constexpr const char LARGE_CHIP_BITMAP[] = "T5KCHIPL.BMP";

// The handler (the value of end_subsection).
std::int32_t test_render_blt(TestEntry* entry);

// One mode's steps with its mode information; 1 when the current subtest has a failure,
// else 0.
int render_blt_mode(std::uint16_t mode, const VesaModeInfo& info);
