/*
 * Decides a mode's acceptance. With subjective on, it waits for a yes/no key, where 'n' fails the
 * point. Otherwise it waits `delay` seconds in 1 ms steps. A break gives VESA_ABORTED in either
 * case.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/framework/Framework.h"
#include "host/dos/Clock.h"

int vesa_acceptance(TestPoint& point, const char* text)
{
    point.correct = 'n';
    point.width = 1;
    point.additional = text;
    point.poll_interval = 1;
    if (g_options.subjective) {
        const int key = wait_yes_no_key();
        point.actual = static_cast<std::uint32_t>(key); // lower case already, or 255
        int code = VESA_PASSED;
        if (point.actual == 'n') {
            point.pass = 0;
            code = VESA_FAILED;
        } else {
            point.pass = 1;
        }
        // A break seen after the key overrides the key's result.
        return poll_user_break(1) ? VESA_ABORTED : code;
    }
    for (std::uint64_t ms = 0; ms < std::uint64_t{g_options.delay} * 1000; ++ms) {
        dos::delay_ms(1);
        if (poll_user_break(1)) {
            point.correct = 'y';
            point.actual = 'y';
            return VESA_ABORTED;
        }
    }
    return VESA_PASSED;
}
