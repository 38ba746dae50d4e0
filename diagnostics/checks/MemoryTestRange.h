#pragma once
// The range of graphics memory that the options select for the stuck-bit, address-line and
// burst tests: memory_test_start and memory_test_end (swapped in place when the end lies
// below the start, for the rest of the run), the end clipped to the last mapped byte.

#include <cstdint>

struct MemoryTestRange {
    std::uint32_t base = 0;     // aperture base (the address of offset 0)
    std::uint32_t mapped = 0;   // bytes of graphics memory backed by translation entries
    std::uint32_t begin = 0;    // base + start
    std::uint32_t end = 0;      // base + end, or the last mapped byte
    std::uint32_t length = 0;   // end - begin
    // One past the last mapped byte: no access may reach it.
    std::uint32_t limit() const { return base + mapped; }
};

// Fills `range` from the options; null when the range holds at least one byte past its
// start inside mapped memory, else why it is refused (a start at or past the mapped size,
// a range that comes out empty).
const char* select_memory_test_range(MemoryTestRange& range);

// The same for a subtest that is open: 1 when the range holds; else the refusal is
// reported (report_memory_range_refused) and the result is 0.
int compute_memory_test_range(MemoryTestRange& range);

// Reports a refused memory test in the open subtest: the reason goes to the log and a
// failed point with the description "Invalid memory test range" carries the options.
void report_memory_range_refused(const char* reason);
