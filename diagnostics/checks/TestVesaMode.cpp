/*
 * Runs the mode-set test for the vesa_mode option's mode in its own subsection and subtest, after
 * logging the table header.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/framework/Framework.h"

std::int32_t test_vesa_mode(TestEntry*)
{
    begin_subsection("VESA Mode Test");
    begin_subtest("VESA Mode Test");
    log_vesa_table_header();
    vesa_mode_set_test(static_cast<std::uint16_t>(g_options.vesa_mode), "  V E S A   M o d e   T e s t  ", 0);
    end_subtest();
    return end_subsection();
}
