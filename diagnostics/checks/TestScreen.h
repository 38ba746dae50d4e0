#pragma once
// The memory tests' own screen: colour text mode 3 at physical 0xB8000 (80 x 25 cells of a
// character and an attribute byte; the attribute of cell k at 0xB8001 + 2k), the cursor
// hidden, texts printed on standard output and a progress bar drawn in the attributes.

#include <cstdint>

inline constexpr std::uint32_t TEXT_SCREEN = 0xB8000;
inline constexpr std::uint32_t TEXT_SCREEN_BYTES = 4000;   // 2000 cells
inline constexpr std::uint8_t PROGRESS_COLOUR = 0x17;
inline constexpr std::uint8_t PROGRESS_LOCAL_COLOUR = 0x27;

// Sets text mode 3 (legacy set-mode) and hides the cursor (CRT controller register 0x0A,
// bit 5, through the graphics register space).
void enter_test_screen();
void hide_cursor();
// Every cell a blank on grey (0x0720).
void blank_text_screen();
// Flushes standard output, so that the screen shows what was printed.
void flush_screen();

// The display mode as the legacy get-mode service gives it, and setting it again.
std::uint16_t save_display_mode();
void restore_display_mode(std::uint16_t mode);

// The colour of a progress cell for the aperture address being tested: 0x27 when the
// address lies in the local memory and show_local_memory is on, else 0x17.
std::uint8_t progress_colour(std::uint32_t address);

// Progress cells (0 to 1999.x, the integer part) for `done` of `total`; a total of 0
// counts as complete, and the result never passes 2000 cells (the whole screen).
std::uint32_t progress_cells(std::uint32_t done, std::uint32_t total);

// The least `done` above `from` at which progress_cells(done, total) passes
// progress_cells(from, total), so that a walk recomputes the cells only there (the cells
// never fall as `done` rises); UINT32_MAX when they never pass.
std::uint32_t next_progress_step(std::uint32_t from, std::uint32_t total);

// The bar: one counter of attribute-byte offsets that only rises; cells up to the
// counter have their attribute set.
class ProgressBar {
public:
    void Reset() { counter_ = 0; }
    // Colours every cell below `cells` that is not coloured yet.
    void Advance(std::uint32_t cells, std::uint8_t colour);
    // Colours the rest of the screen.
    void Complete(std::uint8_t colour) { Advance(TEXT_SCREEN_BYTES / 2, colour); }
    std::uint32_t Counter() const { return counter_; }

private:
    std::uint32_t counter_ = 0;
};
