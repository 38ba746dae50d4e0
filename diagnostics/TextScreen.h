#pragma once
// The colour text screen at the end of the run.

#include <cstdint>

// With color on and an exit code of 0, 1 or 2: attribute 0x2F, 0x07 or 0x4F on every cell
// of the colour text screen (all eight pages), characters kept; another code leaves it.
// With color off: 0x07 on every cell. Nothing where the machine has no text screen.
void color_text_screen(std::uint32_t color, int exit_code);
