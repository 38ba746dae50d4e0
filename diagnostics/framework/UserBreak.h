#pragma once
// The user break: Ctrl-C (SIGINT) and Ctrl-Break (SIGQUIT) are counted into the run
// state's user-break count, which is never reset during a run.

#include "diagnostics/framework/TestRunState.h"

#include <cstdint>

// install = 1: sets the count to 0, turns on DOS break checking and installs
// break_signal_handler for SIGINT and SIGQUIT. install = 0 (the handler's own call):
// installs the handler again for `signal_number` and counts one break.
void install_break_handler(int install, int signal_number);

// Counts a break for SIGINT or SIGQUIT; every other signal is ignored.
void break_signal_handler(int signal_number);

// The calls of poll_user_break off its fast path: asks DOS when the counter is a multiple
// of n, counts the call and notes where the next multiple lies.
int poll_user_break_asking(int n);

// 1 when a break was counted, else 0. On every n-th call (calls 0, n, 2n ... of one
// counter shared by all callers) it first asks DOS for the keyboard status, so that DOS
// sees Ctrl-C or Ctrl-Break. n below 1 counts as 1. Inline, as memory walks call it for
// every word: only the calls that ask DOS, or that change n, leave the fast path.
inline int poll_user_break(int n)
{
    TestRunState& s = g_test_run;
    if (n <= 0 || static_cast<std::uint32_t>(n) != s.poll_every || s.poll_counter == s.poll_due) [[unlikely]]
        return poll_user_break_asking(n);
    ++s.poll_counter;
    return s.user_break_count != 0 ? 1 : 0;
}
