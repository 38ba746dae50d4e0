#pragma once
// The record a subtest hands to report_test_point; filled by the caller, read only.

#include <cstdint>

struct TestPoint {
    std::int32_t pass;          // non-zero = the point passed
    std::uint32_t correct;      // expected value
    std::uint32_t actual;       // value found
    std::uint8_t width;         // 1, 2 or 4 meaningful low-order bytes (other: all 32 bits)
    const char* description;    // one-line description
    const char* additional;     // optional extra text or null; the first 79 characters kept
    std::int32_t poll_interval; // the keyboard is polled on every n-th framework poll
};
