#pragma once
// Text drawn into the graphics frame of the current display mode with the built-in 8 x 8
// font. Column c and row r address the cell whose top-left pixel is (8c, 8r); colours are
// 0xRRGGBB values converted with colour_to_pixel. Pixels that fall outside the frame (left
// or right of a line, above the first line or below the last) are skipped.

#include <cstdint>

// Where a frame lies and how its pixels are laid out.
struct TextFrame {
    std::uint32_t base = 0;              // linear address of the first pixel
    std::uint32_t bytes_per_line = 0;
    std::uint32_t height = 0;            // lines
    std::uint32_t bits_per_pixel = 0;    // 8, 15, 16, 24 or 32
};

// The frame of the current display mode at the aperture's start; false when the mode or
// its information cannot be read, or the mode has fewer than 8 or more than 32 bits per
// pixel. The frame never reaches past the aperture's backed 12 MB.
bool current_text_frame(TextFrame& frame);

// Draws `text` into `frame`; a glyph row of the text is written in one piece.
void draw_text_in_frame(const TextFrame& frame, const char* text, int column, int row,
                        std::uint32_t fg, std::uint32_t bg);

// Draws `text` in the current display mode; nothing when it has no usable frame.
void draw_text(const char* text, int column, int row, std::uint32_t fg, std::uint32_t bg);

// The prompt box: 24 blanks at `row`, " Display Correct? <y/n> " at row + 1 and 24 blanks at
// row + 2, all from `column`.
void draw_acceptance_prompt(int column, int row, std::uint32_t fg, std::uint32_t bg);
