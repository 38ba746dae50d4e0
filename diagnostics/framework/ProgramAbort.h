#pragma once
// The two ways the framework ends the program on its own.

// Prints a "PROGRAM ABORT - " line on the standard error stream, flushes the log and the
// screen and ends the program at once with exit code 255 (no destructor runs, no hardware
// is restored).
[[noreturn]] void program_abort(const char* line);

// For unrecoverable hardware states: writes `text` (null: the abnormal-execution notice)
// to the log and to the standard error stream and ends the program with exit code 3, as
// an abnormal end (host/dos Exit.h: destructors run, the backend keeps nothing of the run).
[[noreturn]] void abort_program(const char* text);

// True once abort_program has begun to end the program: the destructors that the exit
// runs then restore the hardware without driving the graphics engine, which is what
// failed. A second abort_program on the way out writes nothing and ends at once.
bool abnormal_end_under_way();

inline constexpr int EXIT_ABNORMAL = 3;
inline constexpr int EXIT_PROGRAM_ABORT = 255;

inline constexpr const char ABORT_TEST_START[] = "PROGRAM ABORT - Test start inbalance.\n";
inline constexpr const char ABORT_TEST_END[] = "PROGRAM ABORT - Test end inbalance.\n";
inline constexpr const char ABORT_SUBSECTION_START[] =
    "PROGRAM ABORT - Subsection test start inbalance.\n";
inline constexpr const char ABORT_SUBSECTION_END[] =
    "PROGRAM ABORT - Subsection test end inbalance.\n";
inline constexpr const char ABORT_SUBTEST_START[] = "PROGRAM ABORT - Sub test start inbalance.\n";
inline constexpr const char ABORT_SUBTEST_END[] = "PROGRAM ABORT - Sub test end inbalance.\n";
inline constexpr const char ABORT_TOO_MANY_SUBSECTIONS[] = "PROGRAM ABORT - Number of SST exceeded\n";
inline constexpr const char ABORT_TOO_MANY_SUBTESTS[] = "PROGRAM ABORT - Number of subtests exceeded\n";
inline constexpr const char ABORT_NO_MEMORY[] = "PROGRAM ABORT - Unable to allocate memory\n";
inline constexpr const char ABORT_METRICS_FILE[] = "PROGRAM ABORT - Unable to open metrics file.\n";
