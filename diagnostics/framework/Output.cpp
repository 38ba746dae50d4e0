#include "diagnostics/framework/Output.h"

#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/RunLock.h"
#include "diagnostics/framework/TestRunState.h"

#include "host/dos/RunFiles.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char log_null_format[] = "\n\nLogPrint() - Error!  NULL string received.\n\n";
constexpr char log_format_failed[] = "\n\nLogPrint() - vsprintf() Failed!\n\n";
constexpr char scr_null_format[] = "\n\nScrPrint() - Error!  NULL string received.\n\n";
constexpr char scr_format_failed[] = "\n\nScrPrint() - vsprintf() Failed!\n\n";

void screen_write(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Text for the log was lost: the run's end says so, and the user is told at once, once
// for each kind of loss.
void log_text_lost(bool& reported, const char* warning)
{
    g_test_run.log_lost = true;
    if (!reported) {
        reported = true;
        error_write(warning);
    }
}

// Without a log the text is lost.
bool log_is_open()
{
    if (g_test_run.log)
        return true;
    log_text_lost(g_test_run.missing_log_reported, NO_LOG_WARNING);
    return false;
}

// A write to the log that failed (a full disk, for one) loses the text.
bool log_written(bool ok)
{
    if (!ok)
        log_text_lost(g_test_run.failed_log_write_reported, LOG_WRITE_WARNING);
    return ok;
}

bool log_write_flushed(std::string_view text)
{
    if (!log_is_open())
        return false;
    const bool written = g_test_run.log->write(text);
    return log_written(g_test_run.log->flush() && written);
}

// The input of the run (one the machine read, the INI file, the CRC file) that a log named
// `file_name` would replace.
std::optional<dos::run_file> input_replaced_by(const char* file_name)
{
    std::vector<dos::run_file> inputs = dos::machine_input_files();
    const std::vector<dos::run_file> own = program_input_files();
    inputs.insert(inputs.end(), own.begin(), own.end());
    if (const dos::run_file* replaced = dos::file_replaced_by(file_name, inputs))
        return *replaced;
    return std::nullopt;
}

// The length that vsnprintf put into a buffer of `size` bytes, given what it returned.
std::size_t stored_length(int formatted, std::size_t size)
{
    return static_cast<std::size_t>(formatted) < size ? static_cast<std::size_t>(formatted) : size - 1;
}

} // namespace

int LogPrint(const char* format, ...)
{
    if (!format) {
        screen_write(log_null_format);
        log_write_flushed(log_null_format);
        return 0;
    }
    char buffer[LOG_PRINT_BUFFER];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (formatted < 0) {
        screen_write(log_format_failed);
        log_write_flushed(log_format_failed);
        return 0;
    }
    return log_write_flushed(std::string_view(buffer, stored_length(formatted, sizeof buffer))) ? 1 : 0;
}

int ScrPrint(const char* format, ...)
{
    if (!format) {
        screen_write(scr_null_format);
        return 0;
    }
    char buffer[SCR_PRINT_BUFFER];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (formatted < 0) {
        screen_write(scr_format_failed);
        log_write_flushed(scr_format_failed);
        return 0;
    }
    screen_write(std::string_view(buffer, stored_length(formatted, sizeof buffer)));
    return std::ferror(stdout) ? 0 : 1;
}

bool take_log_file(const char* file_name)
{
    TestRunState& run = g_test_run;
    run.taken_log.reset();
    run.log_take_failure.reset();
    if (!file_name || input_replaced_by(file_name))
        return true;
    std::string reason;
    std::unique_ptr<TextModeFile> log = TextModeFile::open_kept(file_name, &reason);
    if (!log) {
        run.log_take_failure = reason;
        run.taken_log_name = file_name;
        return true;
    }
    // A stream (standard output, /dev/null, a terminal) is no run's own.
    if (const int fd = log->file_descriptor(); fd >= 0)
        if (std::string why; !lock_run_log(fd, file_name, why)) {
            error_write(why);
            return false;
        }
    run.taken_log = std::move(log);
    run.taken_log_name = file_name;
    return true;
}

int open_log_file(const char* file_name)
{
    TestRunState& run = g_test_run;
    if (file_name && run.taken_log_name == file_name && (run.taken_log || run.log_take_failure)) {
        run.taken_log_name.clear();
        if (run.log_take_failure) {
            error_write(std::string(LOG_OPEN_WARNING) + *run.log_take_failure + "\n");
            run.log_take_failure.reset();
            return 0;
        }
        // Locked since it was taken: now it is this run's to rewrite.
        std::unique_ptr<TextModeFile> log = std::move(run.taken_log);
        if (!log->empty()) {
            error_write(std::string(LOG_OPEN_WARNING) + file_name + ": " + std::strerror(errno) + "\n");
            return 0;
        }
        run.log = std::move(log);
        run.missing_log_reported = false;
        run.failed_log_write_reported = false;
        return 1;
    }
    if (const std::optional<dos::run_file> input = input_replaced_by(file_name)) {
        error_write(std::string(LOG_OPEN_WARNING) + dos::describe_replaced_file(file_name, *input) +
                    ", one of the run's inputs\n");
        return 0;
    }
    std::string reason;
    g_test_run.log = TextModeFile::open(file_name, "w", &reason);
    if (!g_test_run.log) {
        // Said at once: a name that is refused (a device, a FIFO) or cannot be created.
        error_write(std::string(LOG_OPEN_WARNING) + reason + "\n");
        return 0;
    }
    g_test_run.missing_log_reported = false;
    g_test_run.failed_log_write_reported = false;
    return 1;
}

int close_log_file()
{
    if (!g_test_run.log)
        return 1;
    const bool closed = log_written(g_test_run.log->close());
    g_test_run.log.reset();
    return closed ? 1 : 0;
}

bool log_write(std::string_view text) { return log_is_open() && log_written(g_test_run.log->write(text)); }

bool log_lost() { return g_test_run.log_lost; }

void refuse_run_file(std::string_view warning, std::string_view reason)
{
    g_test_run.file_refused = true;
    error_write(std::string(warning) + std::string(reason) + "\n");
}

bool run_file_refused() { return g_test_run.file_refused; }

void error_write(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
