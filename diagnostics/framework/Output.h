#pragma once
// The framework's output: the log (PRAXOTEK.LOG or the -f name; CR LF line ends, flushed
// after every call) and the screen (standard output, LF line ends). Both format
// printf-style into fixed buffers, 512 bytes for the log and 1024 for the screen; a longer
// text is cut to the buffer. Both return 1 on success and 0 on failure.

#include <cstddef>
#include <string_view>

inline constexpr std::size_t LOG_PRINT_BUFFER = 512;
inline constexpr std::size_t SCR_PRINT_BUFFER = 1024;

// Text shown once when text is given for the log while no log is open.
inline constexpr const char NO_LOG_WARNING[] =
    "LogPrint() - No log file is open; log output is lost.\n";

// Text shown, followed by the reason, when the log cannot be opened: it is created or
// replaced only as a regular file, /dev/null, standard output or error or a terminal, and
// never over one of the run's inputs (a file the machine read, the INI file, the CRC file).
inline constexpr const char LOG_OPEN_WARNING[] = "LogPrint() - The log file cannot be opened: ";

// Text shown once when a write to the open log fails.
inline constexpr const char LOG_WRITE_WARNING[] =
    "LogPrint() - The log file cannot be written; log output is lost.\n";

int LogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
int ScrPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Takes the log before the run writes any file: opens it without emptying it and locks a
// regular file against other runs (RunLock.h). False, after saying so on the standard error
// stream, when another run holds it: the run then ends at once, the log as it was. A log
// that cannot be opened (or would replace one of the run's inputs) is said when the run
// begins, as open_log_file says it.
bool take_log_file(const char* file_name);
// Opens the log with mode "w" (every run rewrites it); returns 1 when it opened, else 0
// after LOG_OPEN_WARNING and the reason on the standard error stream (a log that would
// replace one of the run's inputs is not opened). The log that take_log_file took under
// that name is emptied and written instead.
int open_log_file(const char* file_name);
// Returns 1 when no log was open or closing it succeeded.
int close_log_file();

// Writes text to the log as it stands, without formatting and without flushing; false when
// no log is open (shown once, as for LogPrint) or the write failed. For the framework's own multi-part writes.
bool log_write(std::string_view text);

// True when text for the log was lost since the run began: the log could not be opened,
// or a write, a flush or the closing failed.
bool log_lost();

// A file the run would rewrite (METRICS.LOG, the CRC file) is not the runner's own: a link
// to a file, a file with another name or another user's file, left as it is. `warning` and
// the reason (naming the file) go to the standard error stream, and the run ends with 3, as
// one whose log cannot be created.
void refuse_run_file(std::string_view warning, std::string_view reason);
bool run_file_refused();

// Writes text to the standard error stream and flushes it.
void error_write(std::string_view text);
