#pragma once
// The registers the register test checks: ten rows, each a run of 32-bit registers from
// `first` to `last` in steps of 4 with the bits a write may change. The test walks the
// first nine rows; the tenth (the analog port) stays in the table untested.

#include <cstdint>
#include <span>

struct RegisterRange {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t writable;
    const char* name;
};

inline constexpr std::size_t TESTED_REGISTER_ROWS = 9;

std::span<const RegisterRange> register_test_table();
