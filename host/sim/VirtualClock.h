#pragma once
// The simulated PC's clock: integer microseconds since power-on. It moves only when the
// program looks: every clock read and every device access advances it by `step_us`
// (default 10 us), and a wait advances it to the wait's deadline, so that every polling
// loop ends. Timed device events sit in one queue ordered by due time and run when the
// clock passes them. The date and time of day start at a fixed, settable value, so that
// every run logs the same times.

#include "host/dos/Backend.h"

#include <cstdint>
#include <functional>
#include <map>

namespace sim {

class virtual_clock {
public:
    static constexpr uint32_t default_step_us = 10;

    uint64_t now_us() const { return now_us_; }
    // One clock read or device access: advances by the step and returns the new time.
    uint64_t tick() {
        advance_by(step_us_);
        return now_us_;
    }
    void advance_by(uint64_t us) { advance_to(now_us_ + us); }
    void advance_to(uint64_t us) {  // never moves backwards
        if (us > now_us_) now_us_ = us;
        if (!events_.empty() && events_.begin()->first.due <= now_us_) run_due_events();
    }

    // The words through which a direct access path counts device accesses without a call:
    // the time, the step, and the time at which the next event falls due (UINT64_MAX when
    // none is queued). An access may add the step itself only while the sum stays below the
    // due time; otherwise it must tick.
    struct counting_words {
        uint64_t* now_us;
        const uint64_t* step_us;
        const uint64_t* next_due_us;
    };
    counting_words counting() { return {&now_us_, &step_us_, &next_due_us_}; }

    uint32_t step_us() const { return static_cast<uint32_t>(step_us_); }
    void set_step_us(uint32_t us) { step_us_ = us; }

    // The date and time of day at power-on (default Tue 2 Jan 2024 09:00:00).
    void set_start(const dos::date_time& start);
    const dos::date_time& start() const { return start_; }
    // The date and time now (start + elapsed).
    dos::date_time local_time() const;
    // The BIOS timer tick count (18.2065 ticks a second since midnight, wrapping at
    // 0x1800B0 ticks a day).
    uint32_t bios_ticks() const;

    // Runs `event` once the clock reaches `due_us`; returns an id for `cancel`.
    uint64_t schedule(uint64_t due_us, std::function<void()> event);
    void cancel(uint64_t id);

private:
    void run_due_events();
    void note_next_due() { next_due_us_ = events_.empty() ? UINT64_MAX : events_.begin()->first.due; }

    uint64_t now_us_ = 0;
    uint64_t step_us_ = default_step_us;  // a 64-bit word, as the direct path reads it
    dos::date_time start_{2024, 1, 2, 9, 0, 0, 0, 2};
    struct event_key {
        uint64_t due;
        uint64_t id;
        bool operator<(const event_key& o) const { return due != o.due ? due < o.due : id < o.id; }
    };
    std::map<event_key, std::function<void()>> events_;
    uint64_t next_due_us_ = UINT64_MAX;
    uint64_t next_event_id_ = 1;
    bool running_events_ = false;
};

}  // namespace sim
