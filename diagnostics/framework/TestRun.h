#pragma once
// The three levels of a test run. A run holds subsections (one per test handler), a
// subsection holds subtests, a subtest reports test points. Each level's begin and end
// must alternate; a broken nesting ends the program with a "PROGRAM ABORT - " line.
//
// Handler protocol: begin_subsection(title); one or more subtests, each begin_subtest,
// report_test_point until it returns 0, end_subtest (a further subtest only when that
// returned 0); return end_subsection().

#include "diagnostics/framework/TestPoint.h"

#include <cstdint>

inline constexpr std::uint32_t MAX_SUBSECTIONS = 256;

// The subsection that a failing test point reported between the tests (while the run is
// open but no subsection is) becomes.
inline constexpr const char OUTSIDE_TESTS_TITLE[] = "Outside the Test Table ";

// Starts the run: rewrites the log, writes the title block, saves the display mode.
// Returns 1.
int begin_test_run();
// Ends the run: restores the display mode, writes the final report, closes the log, writes
// METRICS.LOG when the metrics option is on. Returns the number of failed subsections.
std::uint32_t end_test_run();

// Returns 1.
int begin_subsection(const char* title);
// Returns the stop flag: 1 when a user break is pending, or when halt_on_error is on and
// the subsection failed.
int end_subsection();

// Returns 1.
int begin_subtest(const char* title);
// Returns the stop flag: 1 when a user break is pending or the subtest failed.
int end_subtest();

// Records the point (a failing one in the subsection's result; a failing one outside any
// subsection in a subsection of its own); returns the go-on flag.
int report_test_point(const TestPoint& point);
