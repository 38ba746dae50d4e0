#pragma once
// A watcher of the beeps the programs give (Beep, MessageBeep): the window system tells the
// attached listener of each one (WindowSystem::SetBeepListener) and keeps nothing itself;
// nothing is heard. Tests attach one to see that a refused entry beeped.

#include "host/win/WinTypes.h"

class BeepListener {
public:
    virtual ~BeepListener() = default;
    // The frequency and duration given to Beep; 0 and 0 for MessageBeep and an edit's refusal.
    virtual void OnBeep(DWORD frequency, DWORD duration) = 0;
};
