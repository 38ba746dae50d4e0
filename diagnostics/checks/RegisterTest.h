#pragma once
// The registers row: every register of the register table (RegisterTable.h) written with
// its writable mask, 0, a walking one and a walking zero, read back under the mask and
// restored; registers inside the x_reg_start-x_reg_end range are left alone.

#include "diagnostics/framework/TestEntry.h"

#include <cstdint>

std::int32_t test_registers(TestEntry* entry);
// The whole test in one subtest; returns end_subtest's stop flag.
int register_ones_subtest();
