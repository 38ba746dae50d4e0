#pragma once
// The graphics-memory tests: three rows of the test table and the burst handler that a row
// may name. Each handler opens its subsection, runs its subtest(s) and returns the stop
// flag of end_subsection. All of them reach graphics memory through the aperture that the
// chipset manager mapped (aperture base + offset), draw their own text screen and set the
// display mode they found again when they end.
//   MemoryTestRange.cpp   the range the options select, clipped to the mapped memory
//   TestScreen.cpp        text mode, hidden cursor, the progress bar
//   StuckBitTest.cpp      memory_stuck_bit: four patterns over every word of the range
//   DataLineTest.cpp      memory_data_line: a walking one and zero at one word
//   AddressLineTest.cpp   memory_address: a marked byte at power-of-two offsets
//   BurstTest.cpp         memory_burst: blocks of 1 to 64 bytes, patterns 5A and A5

#include "diagnostics/framework/TestEntry.h"

#include <cstdint>

std::int32_t test_memory_stuck_bit(TestEntry* entry);
std::int32_t test_memory_data_line(TestEntry* entry);
std::int32_t test_memory_address(TestEntry* entry);
std::int32_t test_memory_burst(TestEntry* entry);

// The subtests; each returns end_subtest's stop flag.
int stuck_bit_subtest();
int data_line_subtest();
int address_line_subtest();
// One block size, 1 << size_index bytes, over [first, last] (aperture addresses).
int burst_subtest(std::uint32_t first, std::uint32_t last, int size_index);
