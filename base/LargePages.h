#pragma once
// A hint that the system may back a large buffer with large pages: filling a fresh buffer of
// many megabytes page by page costs a fault for every small page, which on a virtual machine
// takes longer than the copying itself.

#include <cstddef>

// Asks for large pages over the whole large pages that lie inside [start, start + bytes); the
// buffer must not have been touched yet for the hint to count. A hint only: where the system
// gives no large pages nothing changes.
void AdviseLargePages(void* start, std::size_t bytes);
