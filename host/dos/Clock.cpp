/*
 * The clock calls forward to the installed backend. format_asctime writes the asctime form into a
 * 26-byte buffer: 25 characters ending in a newline, such as "Sun Jan  7 09:05:03 2024\n", then a
 * NUL.
 */
#include "host/dos/Clock.h"

#include <cstdio>
#include <cstring>

namespace dos {

uint32_t clock_ms() { return current_backend().clock_ms(); }
void delay_ms(uint32_t ms) { current_backend().delay_ms(ms); }
date_time local_time() { return current_backend().local_time(); }

void format_asctime(const date_time& t, char (&out)[26]) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = (t.weekday >= 0 && t.weekday < 7) ? days[t.weekday] : "???";
    const char* month = (t.month >= 1 && t.month <= 12) ? months[t.month - 1] : "???";
    char text[64];
    // The modulo keeps each number within its field: year 12024 prints as "2024" and day 131 as "
    // 31".
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %.4d\n", day, month, t.day % 100,
                  t.hour % 100, t.minute % 100, t.second % 100, t.year % 10000);
    // Takes the first 25 characters and puts the NUL at index 25, whatever length the formatted
    // text had.
    std::memcpy(out, text, sizeof out - 1);
    out[sizeof out - 1] = '\0';
}

}  // namespace dos
