#pragma once
// The run state: one global instance, all zero at program start. The break handler only
// increments user_break_count; everything else belongs to the main line.

#include "diagnostics/framework/ResultList.h"
#include "diagnostics/framework/SubsectionResult.h"
#include "diagnostics/framework/TextModeFile.h"

#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct TestRunState {
    // Balance flags, each 0 or 1.
    std::uint32_t run_begun = 0;
    std::uint32_t subsection_begun = 0;
    std::uint32_t subtest_begun = 0;

    std::uint32_t failed_subsections = 0;
    std::uint32_t failed_subtests = 0; // of the current subsection

    std::uint32_t run_start_tick = 0;
    std::uint32_t run_end_tick = 0;

    volatile std::sig_atomic_t user_break_count = 0; // incremented by the break handler
    std::uint32_t poll_counter = 0; // changed only by poll_user_break (and a reset)
    // For calls with n = poll_every: the next counter value at which a call asks DOS (the
    // next multiple of n), so that a poll costs no division; poll_every 0: not known yet.
    std::uint32_t poll_every = 0;
    std::uint32_t poll_due = 0;

    std::unique_ptr<TextModeFile> log; // null until the log is opened
    // The log as take_log_file opened and locked it, not emptied yet, and its name; or why
    // it could not be opened then (said when the run begins).
    std::unique_ptr<TextModeFile> taken_log;
    std::string taken_log_name;
    std::optional<std::string> log_take_failure;
    bool missing_log_reported = false; // the one warning for text without a log was shown
    bool failed_log_write_reported = false; // the one warning for a failed write was shown
    bool log_lost = false; // text for the log was lost since the run began
    bool file_refused = false; // a file of the run was not the runner's own (Output.h)

    std::uint16_t saved_display_mode = 0; // VBE mode number, 0 = none

    SubsectionResult current{};
    ResultList results;
};

static_assert(sizeof(std::sig_atomic_t) == 4, "the user-break count is a 32-bit word");

// The program's run state.
extern TestRunState g_test_run;

// Puts the run state back to its program-start state (closing a log left open).
void reset_test_run_state();
