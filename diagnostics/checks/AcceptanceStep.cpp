#include "diagnostics/checks/AcceptanceStep.h"

#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/UserBreak.h"
#include "diagnostics/framework/YesNoKey.h"
#include "diagnostics/checks/DrawText.h"
#include "host/dos/Clock.h"

namespace {

constexpr std::uint32_t PROMPT_FG = 0xFFFFFF;
constexpr std::uint32_t PROMPT_BG = 0x000000;

// Waits up to `ms` milliseconds in 1 ms steps; ends early on a user break.
void wait_unless_break(std::uint32_t ms)
{
    for (std::uint32_t done = 0; done < ms; ++done) {
        if (poll_user_break(1))
            return;
        dos::delay_ms(1);
    }
}

} // namespace

void acceptance_step(TestPoint& point, std::uint32_t x_resolution, std::uint32_t y_resolution,
                     std::uint32_t wait_ms)
{
    std::uint32_t answer = 'y';
    if (g_options.subjective) {
        draw_acceptance_prompt(static_cast<int>(x_resolution / 16) - 12,
                               static_cast<int>(y_resolution / 8) - 3, PROMPT_FG, PROMPT_BG);
        answer = static_cast<std::uint32_t>(wait_yes_no_key());
    } else {
        wait_unless_break(wait_ms);
    }
    point.correct = 'n';
    point.actual = answer;
    point.width = 1;
    // A prompt left with a user break is no acceptance.
    point.pass = answer != 'n' && answer != ACCEPTANCE_BREAK;
    point.description = "User acceptance of displayed video image";
}
