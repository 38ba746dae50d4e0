/*
 * Draws 8 × 8 font text straight into linear frame memory. current_text_frame turns the current
 * display mode's summary into a TextFrame. draw_text_in_frame clips the text to that frame and
 * writes each of the eight glyph rows as one span, and draw_text and draw_acceptance_prompt chain
 * the two.
 */
#include "diagnostics/checks/DrawText.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/ColourToPixel.h"
#include "diagnostics/checks/Font8x8.h"
#include "host/dos/Memory.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr int CELL = 8;
constexpr char PROMPT_BLANKS[] = "                        ";
constexpr char PROMPT_TEXT[] = " Display Correct? <y/n> ";

// Puts one pixel of `bytes` bytes into `out` in memory order (a 3-byte pixel gets the
// colour's bytes 0, 1, 2).
void put_pixel(std::uint8_t* out, std::uint32_t value, std::uint32_t bytes)
{
    // Bytes go low byte first, so 0x00112233 written as 3 bytes becomes 33 22 11.
    for (std::uint32_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

bool current_text_frame(TextFrame& frame)
{
    std::uint16_t mode = 0;
    ModeSummary summary{};
    if (!get_display_mode(&mode) || !get_mode_summary(mode, &summary))
        return false;
    // Rejecting a pitch or height that is not positive means the later divisions by the pitch
    // never see 0.
    if (summary.bitsPerPixel < 8 || summary.bitsPerPixel > 32 || summary.linearPitch <= 0 ||
        summary.height <= 0)
        return false;
    const std::uint32_t base = g_cmmgr().ApertureBase();
    if (base == 0)
        return false;
    frame.base = base;
    frame.bytes_per_line = static_cast<std::uint32_t>(summary.linearPitch);
    frame.bits_per_pixel = summary.bitsPerPixel;
    // The frame stays inside the memory behind the aperture.
    const std::uint32_t lines_backed = APERTURE_BACKED_BYTES / frame.bytes_per_line;
    frame.height = std::min(static_cast<std::uint32_t>(summary.height), lines_backed);
    return true;
}

void draw_text_in_frame(const TextFrame& frame, const char* text, int column, int row,
                        std::uint32_t fg, std::uint32_t bg)
{
    // Bytes per pixel: 8 gives 1, 15 and 16 give 2, 24 gives 3 and 32 gives 4. The +1 rounds 15 up
    // to 2.
    const std::uint32_t n = (frame.bits_per_pixel + 1) / 8;
    if (text == nullptr || n == 0 || n > 4 || frame.bytes_per_line < n)
        return;
    const std::int64_t pixels_per_line = frame.bytes_per_line / n;
    const std::int64_t length = static_cast<std::int64_t>(std::strlen(text));
    const std::int64_t left = std::int64_t{CELL} * column;
    // The visible pixels of the text's lines: [first, last) in x.
    const std::int64_t first = std::max<std::int64_t>(left, 0);
    // Example: column -1 with "AB" gives left -8, first 0 and last 8, so only B is drawn. An empty
    // text makes last no greater than first, and the function returns.
    const std::int64_t last = std::min<std::int64_t>(left + CELL * length, pixels_per_line);
    if (first >= last)
        return;
    const std::uint32_t fg_pixel = colour_to_pixel(fg, frame.bits_per_pixel);
    const std::uint32_t bg_pixel = colour_to_pixel(bg, frame.bits_per_pixel);
    // One buffer serves all eight rows, and each of its bytes is rewritten before every copy.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(last - first) * n);
    for (int i = 0; i < CELL; ++i) {
        const std::int64_t y = std::int64_t{CELL} * row + i;
        if (y < 0 || y >= frame.height)
            continue;
        for (std::int64_t x = first; x < last; ++x) {
            const std::int64_t offset = x - left;
            // offset / CELL picks the character and offset % CELL picks its pixel column. Bit 7 of
            // a font row is the leftmost pixel.
            const auto ch = static_cast<unsigned char>(text[offset / CELL]);
            const bool set = (FONT_8X8[ch][i] >> (7 - offset % CELL)) & 1;
            put_pixel(&line[static_cast<std::size_t>(x - first) * n], set ? fg_pixel : bg_pixel, n);
        }
        // first is already clipped to the line, so the copy starts at the first visible pixel.
        const std::uint32_t address = frame.base + static_cast<std::uint32_t>(y) * frame.bytes_per_line +
                                      static_cast<std::uint32_t>(first) * n;
        dos::copy_to_linear(address, std::span<const std::uint8_t>(line));
    }
}

void draw_text(const char* text, int column, int row, std::uint32_t fg, std::uint32_t bg)
{
    TextFrame frame;
    if (current_text_frame(frame))
        draw_text_in_frame(frame, text, column, row, fg, bg);
}

void draw_acceptance_prompt(int column, int row, std::uint32_t fg, std::uint32_t bg)
{
    // The blank rows match the 24-character prompt in width, so the three rows form one box filled
    // with bg.
    draw_text(PROMPT_BLANKS, column, row, fg, bg);
    draw_text(PROMPT_TEXT, column, row + 1, fg, bg);
    draw_text(PROMPT_BLANKS, column, row + 2, fg, bg);
}
