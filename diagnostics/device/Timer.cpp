/*
 * Keeps a deadline on the run time's millisecond clock. Start sets the deadline to start + timeout
 * × 1000. InTime compares the clock, or after Stop the stop time, with that deadline. PauseToggle
 * moves both start and deadline forward by the time spent paused. For example, a 5 s timeout
 * started at 1000 ms has its deadline at 6000; a pause from 3000 to 4000 moves start to 2000 and
 * the deadline to 7000.
 */
#include "diagnostics/device/Timer.h"

#include "diagnostics/device/ScreenEnable.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/platform/VideoBios.h"
#include "host/dos/Clock.h"

#include <string>

namespace {

constexpr const char gross_timeout_text[] = "Program terminated.  Gross execution timeout detected.\n";
constexpr const char retest_text[] = "Reboot and retest is recommended!\n";

} // namespace

int Timer::Start()
{
    // A running timer keeps its original start, so nested Start calls do not extend the deadline.
    if (!isRunning) {
        start = dos::clock_ms();
        deadline = start + timeout * 1000;
        isRunning = 1;
    }
    return InTime();
}

int Timer::Stop()
{
    stop = dos::clock_ms();
    isRunning = 0;
    return InTime();
}

void Timer::PauseToggle()
{
    if (!isRunning || !InTime())
        return;
    const uint32_t now = dos::clock_ms();
    if (pausedAt == 0) {
        pausedAt = now;
    } else {
        start += now - pausedAt;
        deadline = start + timeout * 1000;
        pausedAt = 0;
    }
}

int Timer::InTime()
{
    if (pausedAt != 0)
        return 1;
    if (isRunning) {
        const uint32_t now = dos::clock_ms();
        if (now > start + timeout * 2000)
            gross_timeout();
        return now <= deadline ? 1 : 0;
    }
    return stop <= deadline ? 1 : 0;
}

double Timer::Elapsed() const
{
    const uint32_t end = isRunning ? dos::clock_ms() : stop;
    return (end - start) / 1000.0;
}

void Timer::gross_timeout()
{
    // The screen is switched back on in text mode before printing, so the message can be seen.
    set_screen_enable(1);
    set_display_mode(3);
    LogPrint("%s%s", gross_timeout_text, retest_text);
    abort_program((std::string(gross_timeout_text) + retest_text).c_str());
}
