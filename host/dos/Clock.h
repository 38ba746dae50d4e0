#pragma once
// The run time's clock: milliseconds since program start, a wait, and the local date and
// time of day. The BIOS tick count is in Memory.h (bios_tick_count).

#include "host/dos/Backend.h"

#include <cstdint>

namespace dos {

uint32_t clock_ms();
void delay_ms(uint32_t ms);
date_time local_time();
// The local date and time in the asctime form "Wed Jan 03 14:05:09 2024\n".
void format_asctime(const date_time& t, char (&out)[26]);

}  // namespace dos
