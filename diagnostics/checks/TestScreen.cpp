/*
 * Drives the memory tests' text screen. Entering it sets mode 3 and then hides the cursor through
 * the CRT registers in the graphics register window. progress_cells maps progress onto the
 * 1999-cell scale, next_progress_step finds the next `done` at which that count rises, and
 * ProgressBar::Advance writes the attribute bytes up to the count.
 */
#include "diagnostics/checks/TestScreen.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/platform/VideoBios.h"
#include "host/dos/Memory.h"

#include <cstdio>

namespace {

constexpr std::uint16_t TEXT_MODE = 3;
constexpr std::uint32_t CRT_INDEX = 0x3D4;
constexpr std::uint32_t CRT_DATA = 0x3D5;
constexpr std::uint8_t CURSOR_START = 0x0A;
constexpr std::uint8_t CURSOR_OFF = 0x20;
constexpr std::uint8_t BLANK = 0x20;
constexpr std::uint8_t GREY = 0x07;

} // namespace

void enter_test_screen()
{
    set_legacy_mode(TEXT_MODE);
    hide_cursor();
}

void hide_cursor()
{
    const std::uint32_t registers = g_cmmgr().RegisterBase();
    // A register base of 0 means the window is unmapped, and the cursor is left as it is.
    if (registers == 0)
        return;
    dos::poke8(registers + CRT_INDEX, CURSOR_START);
    // A read-modify-write that sets only the cursor-off bit and keeps the register's other bits.
    dos::poke8(registers + CRT_DATA, static_cast<std::uint8_t>(dos::peek8(registers + CRT_DATA) | CURSOR_OFF));
}

void blank_text_screen()
{
    // Even offsets hold the character and odd offsets the attribute.
    for (std::uint32_t at = 0; at < TEXT_SCREEN_BYTES; at += 2) {
        dos::poke8(TEXT_SCREEN + at, BLANK);
        dos::poke8(TEXT_SCREEN + at + 1, GREY);
    }
}

void flush_screen()
{
    std::fflush(stdout);
}

std::uint16_t save_display_mode()
{
    // If get_legacy_mode does not write `mode`, mode 3 is returned.
    std::uint16_t mode = TEXT_MODE;
    get_legacy_mode(&mode);
    return mode;
}

void restore_display_mode(std::uint16_t mode)
{
    set_legacy_mode(mode);
}

std::uint8_t progress_colour(std::uint32_t address)
{
    return g_cmmgr().IsLocalMemory(address) && g_options.show_local_memory ? PROGRESS_LOCAL_COLOUR
                                                                              : PROGRESS_COLOUR;
}

std::uint32_t progress_cells(std::uint32_t done, std::uint32_t total)
{
    constexpr std::uint32_t all = TEXT_SCREEN_BYTES / 2;
    if (total == 0)
        return all;
    // When done equals total the result is 1999 cells; for example, 500 of 1000 gives 999.5, which
    // becomes 999. Only done > total reaches the 2000 clamp.
    const double cells = static_cast<double>(done) / static_cast<double>(total) * 1999.0;
    return cells >= all ? all : static_cast<std::uint32_t>(cells);
}

std::uint32_t next_progress_step(std::uint32_t from, std::uint32_t total)
{
    constexpr std::uint32_t all = TEXT_SCREEN_BYTES / 2;
    const std::uint32_t cells = progress_cells(from, total);
    if (cells >= all)
        return UINT32_MAX;
    // The integer answer to done / total x 1999 >= cells + 1, then settled against the
    // floating-point cells themselves, which may round across the boundary.
    std::uint64_t step = (std::uint64_t{cells + 1} * total + 1998) / 1999;
    if (step <= from)
        step = std::uint64_t{from} + 1;
    while (step > std::uint64_t{from} + 1 && progress_cells(static_cast<std::uint32_t>(step - 1), total) > cells)
        --step;
    while (step <= UINT32_MAX && progress_cells(static_cast<std::uint32_t>(step), total) <= cells)
        ++step;
    return step > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(step);
}

void ProgressBar::Advance(std::uint32_t cells, std::uint8_t colour)
{
    // The stop is clamped to the screen's 4000 bytes, so Complete's 2000 cells fill the screen
    // exactly.
    const std::uint32_t stop = cells * 2 < TEXT_SCREEN_BYTES ? cells * 2 : TEXT_SCREEN_BYTES;
    for (; counter_ < stop; counter_ += 2)
        dos::poke8(TEXT_SCREEN + 1 + counter_, colour);
}
