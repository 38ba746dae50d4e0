/*
 * Replaces every global new and delete with malloc and free, and counts the current thread's
 * allocations while a thread-local plan is armed. The ScopedAllocationFailure constructor arms and
 * resets the plan. Allocate throws std::bad_alloc at the chosen number and disarms the plan
 * itself, and the destructor also disarms it. The nothrow forms turn that throw into nullptr.
 * Counted and Failed read the same plan.
 */
#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

struct FailurePlan {
    bool armed = false;
    long failAt = ScopedAllocationFailure::NoFailure;
    long counted = 0;
    bool failed = false;
    const std::function<void()>* atFailure = nullptr;
};

// Each thread has its own plan, which starts unarmed, so other threads are never counted and never
// made to fail.
thread_local FailurePlan plan;

void* Allocate(std::size_t bytes)
{
    if (plan.armed) {
        // Post-increment numbers the first allocation 0; with failAt 2 the third allocation
        // throws. NoFailure (-1) is never reached because numbering starts at 0.
        const long number = plan.counted++;
        if (number == plan.failAt) {
            // Disarming before the callback runs keeps its allocations uncounted and unable to
            // fail, and counting stops at failAt + 1.
            plan.armed = false;
            plan.failed = true;
            if (plan.atFailure && *plan.atFailure)
                (*plan.atFailure)();
            throw std::bad_alloc();
        }
    }
    // malloc(0) may return null, so zero-byte requests ask for 1 byte and a null result can only
    // mean real exhaustion.
    if (void* memory = std::malloc(bytes ? bytes : 1))
        return memory;
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t bytes) noexcept
{
    try {
        return Allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

ScopedAllocationFailure::ScopedAllocationFailure(long failAt, std::function<void()> atFailure)
{
    // The callback lives in thread-local storage so the plan can point at it. A later scope on the
    // same thread overwrites it and restarts the count at 0 with nothing failed.
    static thread_local std::function<void()> callback;
    callback = std::move(atFailure);
    plan = FailurePlan{true, failAt, 0, false, &callback};
}

ScopedAllocationFailure::~ScopedAllocationFailure() { plan.armed = false; }

long ScopedAllocationFailure::Counted() const { return plan.counted; }

bool ScopedAllocationFailure::Failed() const { return plan.failed; }

// Every form that allocates with malloc, so that every form that frees may free.
void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return AllocateNoThrow(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return AllocateNoThrow(bytes); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
// The sized forms ignore the size, since free needs only the pointer.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
