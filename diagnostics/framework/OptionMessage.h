#pragma once
// Option errors go to the standard error stream, formatted printf-style into a buffer of
// OPTION_MESSAGE_BUFFER bytes (a longer text is cut).

#include <cstddef>

inline constexpr std::size_t OPTION_MESSAGE_BUFFER = 512;

void option_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
