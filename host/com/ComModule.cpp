/*
 * Finds the library file through dladdr and realpath, and keeps the explicit server-lock count
 * from going below zero.
 */
#include "host/com/ComModule.h"

#include <climits>
#include <cstdlib>

#include <dlfcn.h>

void ComModule::Init(const void* addressInModule)
{
    fileName_.clear();
    Dl_info info{};
    if (!dladdr(addressInModule, &info) || !info.dli_fname)
        return;
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved))
        fileName_ = resolved;
}

void ComModule::Term() { fileName_.clear(); }

void ComModule::LockServer(bool lock)
{
    if (lock) {
        ++serverLocks_;
        return;
    }
    // The compare-exchange retries, decrementing only while the count is positive, even as other
    // threads change it.
    LONG locks = serverLocks_.load();
    while (locks > 0 && !serverLocks_.compare_exchange_weak(locks, locks - 1)) {
    }
}
