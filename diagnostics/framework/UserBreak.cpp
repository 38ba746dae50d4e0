#include "diagnostics/framework/UserBreak.h"

#include "diagnostics/framework/TestRunState.h"

#include "host/dos/Break.h"
#include "host/dos/Dpmi.h"

#include <csignal>

namespace {

// Async-signal-safe: sigaction only.
void set_break_action(int signal_number)
{
    struct sigaction action = {};
    action.sa_handler = break_signal_handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// DOS int 21h with AX (and DL) as given.
void dos_call(std::uint16_t ax, std::uint8_t dl = 0)
{
    dos::rm_registers regs;
    regs.set_ax(ax);
    regs.set_dl(dl);
    dos::dpmi_simulate_real_mode_interrupt(0x21, regs);
}

} // namespace

void install_break_handler(int install, int signal_number)
{
    if (install == 1) {
        g_test_run.user_break_count = 0;
        dos_call(0x3301, 1); // break checking on
        set_break_action(dos::signal_break);
        set_break_action(dos::signal_interrupt);
        return;
    }
    set_break_action(signal_number);
    g_test_run.user_break_count = g_test_run.user_break_count + 1;
}

void break_signal_handler(int signal_number)
{
    if (signal_number == dos::signal_interrupt || signal_number == dos::signal_break)
        install_break_handler(0, signal_number);
}

int poll_user_break_asking(int n)
{
    TestRunState& s = g_test_run;
    const std::uint32_t every = n < 1 ? 1u : static_cast<std::uint32_t>(n);
    if (s.poll_counter % every == 0)
        dos_call(0x0B00); // keyboard status: DOS sees Ctrl-C and Ctrl-Break here
    ++s.poll_counter;
    // The next counter value that is a multiple of `every` (0 once the counter wraps).
    const std::uint32_t rest = s.poll_counter % every;
    const std::uint64_t due = rest == 0 ? s.poll_counter : std::uint64_t{s.poll_counter} + (every - rest);
    s.poll_every = every;
    s.poll_due = due > UINT32_MAX ? 0 : static_cast<std::uint32_t>(due);
    return s.user_break_count != 0 ? 1 : 0;
}
