#pragma once
// The state of one component library (one object per library, defined in the library
// itself): the lock count that DllCanUnloadNow reports (live objects plus factory locks)
// and the library's file.

#include "host/win/WinTypes.h"

#include <atomic>
#include <string>

class ComModule {
public:
    // Finds the shared library (or program) that holds `addressInModule`, typically the
    // address of one of the library's own functions.
    void Init(const void* addressInModule);
    void Term();

    LONG Lock() { return ++lockCount_; }
    LONG Unlock() { return --lockCount_; }
    LONG GetLockCount() const { return lockCount_; }

    // The absolute path of the library file ("" before Init or when it cannot be found).
    const std::string& GetModuleFileName() const { return fileName_; }

private:
    std::atomic<LONG> lockCount_{0};
    std::string fileName_;
};
