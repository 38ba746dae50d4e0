/*
 * Defines the single run state and puts it back, field by field, to its program-start values. This
 * drops any open or taken log, frees the result list and gives up the run's locks.
 */
#include "diagnostics/framework/TestRunState.h"

#include "diagnostics/framework/RunLock.h"

TestRunState g_test_run;

void reset_test_run_state()
{
    TestRunState& s = g_test_run;
    s.run_begun = 0;
    s.subsection_begun = 0;
    s.subtest_begun = 0;
    s.failed_subsections = 0;
    s.failed_subtests = 0;
    s.run_start_tick = 0;
    s.run_end_tick = 0;
    s.user_break_count = 0;
    s.poll_counter = 0;
    s.poll_every = 0;
    s.poll_due = 0;
    // Resetting the log pointers closes any log left open, and with it the log's lock.
    s.log.reset();
    s.taken_log.reset();
    s.taken_log_name.clear();
    s.log_take_failure.reset();
    s.missing_log_reported = false;
    s.failed_log_write_reported = false;
    s.log_lost = false;
    s.file_refused = false;
    s.saved_display_mode = 0;
    s.current = SubsectionResult{};
    s.results.clear();
    // Last step, so every lock of the run is gone once the reset returns.
    release_run_locks();
}
