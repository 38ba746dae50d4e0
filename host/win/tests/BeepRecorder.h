#pragma once
// Records the beeps the window system gives, from construction until destruction (then the
// listener attached before comes back).

#include "host/win/BeepListener.h"
#include "host/win/WindowSystem.h"

#include <utility>
#include <vector>

class BeepRecorder : public BeepListener {
public:
    BeepRecorder() : previous_(Windows().GetBeepListener()) { Windows().SetBeepListener(this); }
    ~BeepRecorder() override { Windows().SetBeepListener(previous_); }
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;

    void OnBeep(DWORD frequency, DWORD duration) override { beeps_.emplace_back(frequency, duration); }

    // Every beep so far: frequency and duration.
    const std::vector<std::pair<DWORD, DWORD>>& Beeps() const { return beeps_; }

private:
    BeepListener* previous_;
    std::vector<std::pair<DWORD, DWORD>> beeps_;
};
