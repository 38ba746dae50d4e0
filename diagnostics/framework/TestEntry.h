#pragma once
// One row of the test table: a fixed table of 256 rows compiled into the program, empty
// rows all zero. A handler receives its own row and returns non-zero to stop the run.

#include <cstdint>

struct TestEntry;

using TestHandler = std::int32_t (*)(TestEntry* entry);

// Display classes of a row.
inline constexpr std::uint16_t DISPLAY_CLASS_ONCE = 2;       // runs once per run
inline constexpr std::uint16_t DISPLAY_CLASS_PER_DEVICE = 4; // may repeat per display device

inline constexpr std::size_t TEST_TABLE_ROWS = 256;
inline constexpr std::size_t TEST_NAME_SIZE = 32;

struct TestEntry {
    std::uint32_t enabled;        // 1 = the row runs; any other value: it does not
    TestHandler handler;          // null marks an empty row
    char name[TEST_NAME_SIZE];    // NUL-terminated, the name used with -t
    std::uint16_t order;          // position in the ordered run, 0 = none
    std::uint16_t display_class;  // DISPLAY_CLASS_ONCE or DISPLAY_CLASS_PER_DEVICE
};
