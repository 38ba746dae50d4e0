#pragma once
// The kit's one limit on path lengths: the platform the programs came from kept paths in
// buffers of 260 characters, terminator included, and its file formats (the link file) and
// dialogs rely on it. A longer path is refused by whoever meets it first, never cut: a cut
// path names another file.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t MaxPath = 260;

// True when the path fits a path buffer: at most MaxPath - 1 characters.
inline bool PathFits(std::string_view path) { return path.size() < MaxPath; }

// The refusal of a path that does not fit, naming it: "<path>: the path is longer than 259
// characters". Every refusal of a long path says this.
std::string DescribeLongPath(std::string_view path);
