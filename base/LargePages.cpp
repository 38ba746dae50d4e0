/*
 * Rounds the range inward to 2 MiB boundaries and advises only that part; without MADV_HUGEPAGE it
 * does nothing.
 */
#include "base/LargePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace {
constexpr std::uintptr_t LargePage = std::uintptr_t{2} << 20;
} // namespace

void AdviseLargePages(void* start, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    // Start 0x201000 with 5 MiB gives first 0x400000 and end 0x600000: one large page.
    const std::uintptr_t first = (begin + LargePage - 1) & ~(LargePage - 1);
    const std::uintptr_t end = (begin + bytes) & ~(LargePage - 1);
    if (start != nullptr && end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
