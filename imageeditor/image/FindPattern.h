#pragma once
// Linear search of a byte pattern in an image (Knuth-Morris-Pratt).

#include <cstdint>

// Returned by FindPattern when the pattern does not occur.
constexpr std::uint32_t PatternNotFound = 0xFFFFFFFF;

// Offset from the start of `image` of the first occurrence of the `length` bytes of
// `pattern` at or after `start`, searching the first `size` bytes; PatternNotFound when
// there is none or the pattern is empty.
std::uint32_t FindPattern(const std::uint8_t* image, std::uint32_t start, std::uint32_t size,
                          const std::uint8_t* pattern, std::uint32_t length);
