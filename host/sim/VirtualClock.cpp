/*
 * Computes the simulated date, time of day and BIOS tick count from the fixed start time plus the
 * elapsed microseconds, and runs the queue of timed events. Dates pass through a day count since
 * 1970-01-01 built on 400-year eras of 146097 days, so any year maps without tables, and the
 * weekday comes from the same count. Events sit in a map ordered by due time, then id. After every
 * change to the queue, next_due_us_ is refreshed so the direct counting path sees the current due
 * time.
 */
#include "host/sim/VirtualClock.h"

namespace sim {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // Counts the year from March, so January and February belong to the previous year and the leap
    // day falls at its end; doy is the day within that March-based year. Worked: 2024-01-02 gives
    // y=2023, era 5, yoe 23, doy 307, doe 8707, and a result of 19724.
    y -= m <= 2;
    // For negative years the subtraction makes the division round down, so era stays the floor of
    // y/400.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civil_from_days(int64_t z, int& y, int& m, int& d) {
    // Inverse of days_from_civil: moves the count to a March-based era start, removes the era's
    // leap-day corrections to find the year of the era, then splits the day of that year into
    // month and day.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr uint64_t us_per_day = 86400ull * 1000000ull;

uint64_t start_us_of_day(const dos::date_time& t) {
    return ((uint64_t(t.hour) * 60 + uint64_t(t.minute)) * 60 + uint64_t(t.second)) * 1000000ull +
           uint64_t(t.hundredths) * 10000ull;
}

}  // namespace

void virtual_clock::set_start(const dos::date_time& start) {
    start_ = start;
    int64_t days = days_from_civil(start.year, unsigned(start.month), unsigned(start.day));
    // days % 7 lies in -6..6, so adding 11 keeps the sum positive before the last modulo, with 0
    // for Sunday: 2024-01-02 is day 19724, 19724 % 7 = 5, (5 + 11) % 7 = 2, a Tuesday. Only the
    // weekday is derived; the date itself is not checked here.
    start_.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

dos::date_time virtual_clock::local_time() const {
    int64_t days = days_from_civil(start_.year, unsigned(start_.month), unsigned(start_.day));
    // Whole days of elapsed time carry into the date: from 09:00 on 2024-01-02, 15 hours elapsed
    // make of_day exactly one day, giving 2024-01-03 00:00:00.00, weekday 3.
    uint64_t of_day = start_us_of_day(start_) + now_us_;
    days += static_cast<int64_t>(of_day / us_per_day);
    of_day %= us_per_day;
    dos::date_time t;
    civil_from_days(days, t.year, t.month, t.day);
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);
    uint64_t cs = of_day / 10000;  // hundredths of a second
    t.hundredths = static_cast<int>(cs % 100);
    uint64_t s = cs / 100;
    t.second = static_cast<int>(s % 60);
    t.minute = static_cast<int>((s / 60) % 60);
    t.hour = static_cast<int>(s / 3600);
    return t;
}

uint32_t virtual_clock::bios_ticks() const {
    // Counted from midnight of the current simulated day, so the count restarts at 0 each day. At
    // the default start of 09:00, of_day is 32400000000 us, giving 589891 ticks; a whole day would
    // give 1573040, the 0x1800B0 wrap. The product stays far below 2^64 because of_day is under
    // one day.
    uint64_t of_day = (start_us_of_day(start_) + now_us_) % us_per_day;
    // The timer runs at 1193182 Hz / 65536.
    return static_cast<uint32_t>(of_day * 1193182ull / (65536ull * 1000000ull));
}

uint64_t virtual_clock::schedule(uint64_t due_us, std::function<void()> event) {
    uint64_t id = next_event_id_++;
    // Ids only grow, so events due at the same time run in the order they were scheduled.
    events_.emplace(event_key{due_us, id}, std::move(event));
    note_next_due();
    // An event that is already due runs before schedule returns, unless events are being run
    // already, in which case the running loop picks it up.
    run_due_events();
    return id;
}

void virtual_clock::cancel(uint64_t id) {
    // The map is ordered by due time, so the id is found by a linear search; an unknown id, or
    // that of an event that has run or is running, changes nothing.
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        if (it->first.id == id) {
            events_.erase(it);
            note_next_due();
            return;
        }
    }
}

void virtual_clock::run_due_events() {
    // Stops the queue from being run inside an event: an event that schedules or advances the
    // clock returns here at once, and the loop below sees the new state on its next check.
    if (running_events_) return;
    running_events_ = true;
    while (!events_.empty() && events_.begin()->first.due <= now_us_) {
        // The event is taken out before it is called, so it can schedule or cancel others without
        // disturbing the iterator, and next_due_us_ is refreshed so the direct path never relies
        // on the removed entry.
        auto node = events_.extract(events_.begin());
        note_next_due();
        node.mapped()();
    }
    note_next_due();
    running_events_ = false;
}

}  // namespace sim
