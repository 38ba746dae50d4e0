#pragma once
// The frame CRC: a 32-bit CRC over a byte buffer, fed from the top bit, with a table built
// from 0xEDB88320 (not the common reflected CRC-32: stored CRC files depend on this exact
// variant). "abc" gives 0x352FEF9F, "123456789" 0x74EDF7BF, the empty buffer 0.

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t CRC_POLYNOMIAL = 0xEDB88320u;
inline constexpr std::size_t CRC_TABLE_SIZE = 256;

// Fills the table: T[i] starts from i << 24 and is shifted left 8 times, XOR-ing the
// polynomial after each shift that pushed out a set top bit.
void crc_table_init();

// The CRC of `length` bytes at `buffer` (a null buffer counts as empty), sixteen bytes a
// step through tables derived from the CRC table (built on first use).
std::uint32_t crc_compute(const void* buffer, std::size_t length);
