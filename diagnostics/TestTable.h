#pragma once
// The test table: 256 rows, the first ones the shipped rows (all enabled, no order), the
// rest empty. A row whose handler is not built yet stands in the table with a null handler
// and is skipped by the run.

#include "diagnostics/framework/TestEntry.h"

#include <span>

// The number of shipped rows (TestTable.cpp counts its list of them).
extern const int SHIPPED_TEST_ROWS;

extern TestEntry g_test_table[TEST_TABLE_ROWS];

// Puts the shipped rows back (all enabled, order 0) and clears the rest.
void reset_test_table();

std::span<TestEntry> test_table();

// enable_render_3d_reg (RingTests.h) on the program's table: when the table has an enabled
// row named "render_3d", enables the row named "render_3d_reg". Result 0.
int enable_render_3d_reg();
