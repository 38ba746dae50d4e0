#pragma once
// A millisecond deadline on the run time's clock. A check that finds a running timer more
// than twice its timeout past its start ends the program (gross timeout, exit code 3) with
// the screen back on in text mode 3.

#include <cstdint>

class Timer {
public:
    Timer() = default;
    explicit Timer(uint32_t timeout_seconds) : timeout(timeout_seconds) {}
    ~Timer() = default;

    // Starts a stopped timer; gives InTime.
    int Start();
    // Stops the timer; gives InTime.
    int Stop();
    // While running and in time: pauses, or resumes with start and deadline moved by the
    // time spent paused.
    void PauseToggle();
    // 1 while within the deadline (always while paused), else 0.
    int InTime();
    // Seconds since start, up to now or to the stop time.
    double Elapsed() const;

    bool running() const { return isRunning != 0; }
    uint32_t deadline_ms() const { return deadline; }

private:
    [[noreturn]] static void gross_timeout();

    uint32_t isRunning = 0;
    uint32_t timeout = 0;      // seconds
    uint32_t factor = 0;
    uint32_t start = 0;
    uint32_t stop = 0;
    uint32_t deadline = 0;
    uint32_t pausedAt = 0;     // 0: not paused
};
