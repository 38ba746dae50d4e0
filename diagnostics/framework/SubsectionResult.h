#pragma once
// The framework's working record of the current subsection. One instance lives in the
// run state; at the end of each subsection a copy is kept in the result list.

#include <cstdint>

inline constexpr std::size_t ADDITIONAL_TEXT_SIZE = 80; // 79 characters and a NUL

inline constexpr const char NO_FAILURE_TEXT[] = "No Failure";

struct SubsectionResult {
    std::uint32_t test_number;       // running number, 1 for the run's first subsection
    const char* title;               // the handler's title (borrowed)
    std::uint32_t pass;
    std::uint32_t start_tick;
    std::uint32_t end_tick;
    std::uint32_t subtest_count;     // subtests begun in this subsection
    const char* subtest_title;       // current (at the end: the last) subtest's title
    std::uint32_t subtest_pass;
    std::uint32_t subtest_start_tick;
    std::uint32_t subtest_end_tick;
    std::uint32_t test_point_count;  // points reported in the current subtest
    std::uint32_t correct;           // last failing point's values, cut to its width
    std::uint32_t actual;
    std::uint8_t width;              // last failing point's width
    const char* failing_description; // NO_FAILURE_TEXT while the subtest has no failure
    char additional_text[ADDITIONAL_TEXT_SIZE];
};
