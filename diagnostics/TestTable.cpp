#include "diagnostics/TestTable.h"

#include "diagnostics/checks/InfoTests.h"
#include "diagnostics/checks/MemoryTests.h"
#include "diagnostics/checks/RegisterTest.h"
#include "diagnostics/checks/RingTests.h"

#include <cstring>

TestEntry g_test_table[TEST_TABLE_ROWS];

namespace {

struct ShippedRow {
    const char* name;
    TestHandler handler;
    std::uint16_t display_class;
};

// Each handler opens its subsection with its title: "PCI Device Information (pci_info) ",
// "CPU Information (cpu_info) ", "Memory Information (memory_info) ", "Video BIOS
// Information (bios_info) ", "Video BIOS Tests (bios_crc) ", "Display Data Channel
// Information (ddc_info) ", "Graphics Memory Data Line (memory_data_line) ", "Graphics
// Memory Address Line (memory_address) ", "Graphics Memory Stuck Bit (memory_stuck_bit) ",
// "Register Read/Write Test (registers) ".
const ShippedRow shipped_rows[SHIPPED_TEST_ROWS] = {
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

struct TableBuilder {
    TableBuilder() { reset_test_table(); }
} built_at_start;

} // namespace

void reset_test_table()
{
    std::memset(g_test_table, 0, sizeof g_test_table);
    for (int i = 0; i < SHIPPED_TEST_ROWS; ++i) {
        TestEntry& row = g_test_table[i];
        row.enabled = 1;
        row.handler = shipped_rows[i].handler;
        std::strncpy(row.name, shipped_rows[i].name, TEST_NAME_SIZE - 1);
        row.order = 0;
        row.display_class = shipped_rows[i].display_class;
    }
}

std::span<TestEntry> test_table() { return g_test_table; }

int enable_render_3d_reg() { return enable_render_3d_reg(test_table()); }
