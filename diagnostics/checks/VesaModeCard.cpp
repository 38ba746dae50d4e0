/*
 * Draws the mode's information card: blue bars, the centred title, the remaining count when it is
 * nonzero, ten label/value rows and, with subjective on, the acceptance prompt. Positions are in
 * text columns and rows derived from the resolution.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/checks/DrawText.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int CARD_COLUMNS = 50;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t LIGHT_GREY = 0xCCCCCC;
constexpr std::uint32_t GREY = 0x888888;
constexpr std::uint32_t BLUE = 0x0000FF;
constexpr std::uint32_t BLACK = 0;
constexpr std::uint32_t PROMPT_BACKGROUND = 0x000077;

int text_length(const char* text) { return static_cast<int>(std::strlen(text)); }

// The blue bars: darkening from the left above the title, lightening below it.
void draw_bars(int left, int top, std::uint32_t remaining)
{
    for (int i = 0; i < CARD_COLUMNS; ++i) {
        // Across the 50 columns the upper bars' background runs from 215 down to 24 (49 × 195 / 50
        // = 191), and the lower bars' from 40 up to 231.
        const std::uint32_t upper = static_cast<std::uint32_t>(215 - i * 195 / 50);
        const std::uint32_t lower = static_cast<std::uint32_t>(i * 195 / 50 + 40);
        draw_text(" ", left + i, top - 1, BLUE, upper);
        draw_text(" ", left + i, top, BLUE, upper);
        draw_text(" ", left + i, top + 4, BLUE, lower);
        draw_text(" ", left + i, top + 5, BLUE, lower);
        // The extra lower row sits under the remaining-count line drawn at top + 5.
        if (remaining != 0)
            draw_text(" ", left + i, top + 6, BLUE, lower);
    }
}

struct card_row {
    int offset;          // rows below the first label row
    const char* label;
    char value[48];
};

} // namespace

void draw_vesa_mode_card(std::uint16_t mode, const VesaModeInfo& info, const char* title, std::uint32_t remaining)
{
    // The 50-column card is centred on column x_resolution / 16; for example, 640 gives left 15.
    const int left = info.x_resolution / 16 - 25;
    const int top = info.y_resolution / 16 - 13;
    const int values = left + 32;

    draw_bars(left, top, remaining);
    // The title is centred on the card's middle column, left + 25.
    draw_text(title, 25 + left - text_length(title) / 2, top + 2, WHITE, BLACK);
    int first = top + 8;
    if (remaining != 0) {
        char text[32];
        std::snprintf(text, sizeof text, " Tests Remaining %u ", remaining);
        draw_text(text, 25 + (left + 1) - text_length(text) / 2 - 2, top + 5, GREY, BLACK);
        // With the remaining line shown, the label rows start one row lower.
        first = top + 9;
    }

    card_row rows[] = {{0, "Mode:", {}},           {2, "Resolution:", {}},     {4, "Colors:", {}},
                       {7, "Bytes/Line:", {}},     {9, "XY Char Size:", {}},   {11, "Max Pixel Clk:", {}},
                       {13, "Gfx Base Addr:", {}}, {15, "Granularity:", {}},   {17, "Window Size:", {}},
                       {19, "Memory Model:", {}}};
    std::snprintf(rows[0].value, sizeof rows[0].value, "0x%X", mode);
    std::snprintf(rows[1].value, sizeof rows[1].value, "%d x %d x %d", info.x_resolution, info.y_resolution,
                  info.bits_per_pixel);
    std::snprintf(rows[2].value, sizeof rows[2].value, "%s", vesa_colours_text(info.bits_per_pixel));
    std::snprintf(rows[3].value, sizeof rows[3].value, "%d", info.linear_bytes_per_line);
    std::snprintf(rows[4].value, sizeof rows[4].value, "%d x %d", info.x_char_size, info.y_char_size);
    // The clock in Hz shifted by 20 bits, shown as MHz as the program always has.
    std::snprintf(rows[5].value, sizeof rows[5].value, "%u MHz", info.max_pixel_clock >> 20);
    std::snprintf(rows[6].value, sizeof rows[6].value, "0x%.8X", info.phys_base_ptr);
    std::snprintf(rows[7].value, sizeof rows[7].value, "%d KB", info.win_granularity);
    std::snprintf(rows[8].value, sizeof rows[8].value, "%d KB", info.win_size);
    vesa_memory_model_text(info.memory_model, rows[9].value, sizeof rows[9].value);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The first three rows (mode, resolution and colours) are white; the rest are light grey.
        const std::uint32_t colour = i < 3 ? WHITE : LIGHT_GREY;
        draw_text(rows[i].label, left + 1, first + rows[i].offset, colour, BLACK);
        draw_text(rows[i].value, values, first + rows[i].offset, colour, BLACK);
    }

    if (g_options.subjective)
        draw_acceptance_prompt(left + 12, first + 23, WHITE, PROMPT_BACKGROUND);
}
