/*
 * Holds the program's test table and fills it from the shipped rows. It is filled once before main
 * by a static object's constructor, and again on each call to reset_test_table.
 */
#include "diagnostics/TestTable.h"

#include "diagnostics/checks/InfoTests.h"
#include "diagnostics/checks/MemoryTests.h"
#include "diagnostics/checks/RegisterTest.h"
#include "diagnostics/checks/RingTests.h"

#include <cstring>
#include <iterator>

TestEntry g_test_table[TEST_TABLE_ROWS];

namespace {

struct ShippedRow {
    const char* name;
    TestHandler handler;
    std::uint16_t display_class;
};

// The shipped rows in table order; each handler opens its subsection with its own title.
constexpr ShippedRow shipped_rows[] = {
    {"pci_info", test_pci_info, DISPLAY_CLASS_ONCE},
    {"cpu_info", test_cpu_info, DISPLAY_CLASS_ONCE},
    {"memory_info", test_memory_info, DISPLAY_CLASS_ONCE},
    {"bios_info", test_bios_info, DISPLAY_CLASS_ONCE},
    {"bios_crc", test_bios_crc, DISPLAY_CLASS_ONCE},
    {"ddc_info", test_ddc_info, DISPLAY_CLASS_ONCE},
    {"memory_data_line", test_memory_data_line, DISPLAY_CLASS_ONCE},
    {"memory_address", test_memory_address, DISPLAY_CLASS_ONCE},
    {"memory_stuck_bit", test_memory_stuck_bit, DISPLAY_CLASS_PER_DEVICE},
    {"registers", test_registers, DISPLAY_CLASS_ONCE},
};

// Keeps the copy loop in reset_test_table from writing past the end of the table.
static_assert(std::size(shipped_rows) <= TEST_TABLE_ROWS);

// Its constructor runs during static initialization, so the table is filled before praxotek_main
// reads it.
struct TableBuilder {
    TableBuilder() { reset_test_table(); }
} built_at_start;

} // namespace

extern const int SHIPPED_TEST_ROWS = static_cast<int>(std::size(shipped_rows));

void reset_test_table()
{
    // Clearing first leaves every row after the shipped ones with a null handler and enabled 0, so
    // the run skips them.
    std::memset(g_test_table, 0, sizeof g_test_table);
    TestEntry* row = g_test_table;
    for (const ShippedRow& shipped : shipped_rows) {
        row->enabled = 1;
        row->handler = shipped.handler;
        // At most TEST_NAME_SIZE - 1 bytes are copied. The memset has already zeroed the last
        // byte, so even a cut name stays terminated.
        std::strncpy(row->name, shipped.name, TEST_NAME_SIZE - 1);
        row->order = 0;
        row->display_class = shipped.display_class;
        ++row;
    }
}

// The span covers all TEST_TABLE_ROWS rows, the empty ones included.
std::span<TestEntry> test_table() { return g_test_table; }

int enable_render_3d_reg() { return enable_render_3d_reg(test_table()); }
