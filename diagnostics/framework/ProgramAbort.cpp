/*
 * Ends the program on the framework's own decision, in two ways. program_abort writes its line to
 * the standard error stream and stops at once. abort_program writes its notice to the log and the
 * error stream only on its first call, then exits with EXIT_ABNORMAL. Both flush first.
 */
#include "diagnostics/framework/ProgramAbort.h"

#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRunState.h"

#include "host/dos/Exit.h"

#include <cstdio>

namespace {

constexpr char abnormal_execution[] =
    "\nAbnormal program execution detected!\nReboot and retest is recommended.\n";

void flush_everything()
{
    if (g_test_run.log)
        g_test_run.log->flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

// Set before any writing, so that an abort_program reached during the exit's destructors ends
// without writing again.
bool abnormal_end = false;

} // namespace

bool abnormal_end_under_way() { return abnormal_end; }

void program_abort(const char* line)
{
    error_write(line ? line : "PROGRAM ABORT - \n");
    flush_everything();
    dos::abort_program_now();
}

void abort_program(const char* text)
{
    if (abnormal_end) {
        flush_everything();
        dos::exit_program_abnormally(EXIT_ABNORMAL);
    }
    abnormal_end = true;
    const char* shown = text ? text : abnormal_execution;
    LogPrint("%s", shown);
    error_write(shown);
    flush_everything();
    dos::exit_program_abnormally(EXIT_ABNORMAL);
}
