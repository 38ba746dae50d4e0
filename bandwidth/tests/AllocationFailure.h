#pragma once
// Running out of memory at a chosen allocation, for the tests of what a failed allocation
// leaves. The tests of this folder replace the global operator new and delete
// (AllocationFailure.cpp); while a ScopedAllocationFailure lives, the allocations of its
// thread are counted from 0, and the one numbered `failAt` throws std::bad_alloc (none with
// NoFailure). The other threads allocate as ever.

#include <functional>

class ScopedAllocationFailure {
public:
    static constexpr long NoFailure = -1;

    // `atFailure` runs just before the failing allocation throws, with nothing counted or
    // failed meanwhile (it sees the state the failure meets).
    explicit ScopedAllocationFailure(long failAt, std::function<void()> atFailure = {});
    ~ScopedAllocationFailure();
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

    // The allocations counted so far, and whether the chosen one has failed.
    long Counted() const;
    bool Failed() const;
};
