/*
 * Runs the rows of the test table through DCtrl::RunEntry in one of two orders and returns 1 when
 * a handler's run asks to stop.
 */
#include "diagnostics/ProgramRoad.h"

#include "diagnostics/framework/DCtrl.h"
#include "diagnostics/framework/OptionRecord.h"

namespace {

constexpr std::uint16_t highest_order = 255;

bool runs(const TestEntry& row) { return row.handler != nullptr && row.enabled == 1; }

} // namespace

int run_test_table(std::span<TestEntry> table, DCtrl& displays, std::uint32_t test_order)
{
    if (test_order != TEST_ORDER_BY_NUMBER) {
        for (TestEntry& row : table)
            if (runs(row) && displays.RunEntry(&row))
                return 1;
        return 0;
    }
    // Rows of order 0 never run in this mode. With two rows of order 3, both run even if the first
    // asks to stop, and then the loop ends before order 4.
    for (std::uint16_t order = 1; order <= highest_order; ++order) {
        bool stopped = false;
        for (TestEntry& row : table)
            if (row.order == order && runs(row) && displays.RunEntry(&row))
                stopped = true;
        if (stopped)
            return 1;
    }
    return 0;
}
