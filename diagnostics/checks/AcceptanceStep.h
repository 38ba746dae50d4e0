#pragma once
// The acceptance step of the rendering tests: with `subjective` on the user is asked
// " Display Correct? <y/n> " in a box near the bottom of the screen; with it off the answer
// is 'y' after a wait of `wait_ms` milliseconds, polled for a user break every millisecond.
// The step fills the acceptance test point: correct 'n', actual the lower-cased answer,
// width 1, description "User acceptance of displayed video image"; it passes unless the
// answer is 'n' or the prompt was left with a user break (answer 255). The caller sets the
// additional text and reports the point.

#include "diagnostics/framework/TestPoint.h"

#include <cstdint>

inline constexpr std::uint32_t ACCEPTANCE_BREAK = 255;

void acceptance_step(TestPoint& point, std::uint32_t x_resolution, std::uint32_t y_resolution,
                     std::uint32_t wait_ms);
