#pragma once
// The title block: line 0 (a row of '#'), the platform name, the program title, the
// version and a notice, each centred in a '#' frame; shown as lines 0, 1, 2, 3, 4 and 0.

#include <cstddef>
#include <cstdint>

inline constexpr int TITLE_LINES = 5;
// Lines 1-4 are 79 characters (columns 0-77, the newline at column 78); with the NUL a
// buffer of this size holds any title line.
inline constexpr std::size_t TITLE_LINE_SIZE = 80;

inline constexpr const char PROGRAM_TITLE[] = "Tessarine";
inline constexpr const char PROGRAM_VERSION[] = "Version 3.0.1";
inline constexpr const char TITLE_NOTICE[] = "Hardware diagnostics for integrated graphics platforms";

// The platform name for a host bridge family flag.
const char* platform_name(std::uint32_t family);

// Clears `size` bytes of `buffer` and puts title line `line` (0-4) into it, cut to fit with
// its NUL; a null buffer or a size of 0 does nothing, another line number leaves the buffer
// empty.
void format_title_line(int line, char* buffer, std::size_t size);

// Writes the title block to the log (through LogPrint) or to the screen (through ScrPrint).
void log_title_block();
void show_title_block();
