#pragma once
// The state of one component library (one object per library, defined in the library
// itself): the lock count that DllCanUnloadNow reports (live objects plus explicit locks of
// its class factories, counted apart so that an unlock without a lock cannot cancel a live
// object) and the library's file.

#include "host/win/WinTypes.h"

#include <atomic>
#include <string>

class ComModule {
public:
    // Finds the shared library (or program) that holds `addressInModule`, typically the
    // address of one of the library's own functions.
    void Init(const void* addressInModule);
    void Term();

    // A live object: counted from its construction to its destruction.
    LONG Lock() { return ++objects_; }
    LONG Unlock() { return --objects_; }
    // IClassFactory::LockServer: an unlock without a lock is ignored.
    void LockServer(bool lock);
    LONG GetLockCount() const { return objects_ + serverLocks_; }

    // The absolute path of the library file ("" before Init or when it cannot be found).
    const std::string& GetModuleFileName() const { return fileName_; }

private:
    std::atomic<LONG> objects_{0};
    std::atomic<LONG> serverLocks_{0};
    std::string fileName_;
};
