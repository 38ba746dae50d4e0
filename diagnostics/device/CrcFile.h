#pragma once
// The CRC file (PRAXOTEK.CRC): the expected frame CRC for each test key and video mode,
// one text record a line, "%08lx %04x %08lx" (key, mode, CRC) with CR LF line ends.
// Records are only appended; for a key and mode the last record counts. The file is
// opened and closed for every append and lookup. It is read only as a regular file of at
// most CRC_FILE_LIMIT bytes, and appended to only as a regular file (or /dev/null and the
// like, base/OutputFile.h): a device or a FIFO of that name counts as a missing file.

#include <cstddef>
#include <cstdint>

// The largest CRC file read (4 MiB, some 170,000 records).
inline constexpr std::size_t CRC_FILE_LIMIT = 4 * 1024 * 1024;

// crc_file_check results.
inline constexpr int CRC_CHECK_MATCH = 0;     // matches, or written
inline constexpr int CRC_CHECK_MISMATCH = 1;  // differs, or no record in read mode
inline constexpr int CRC_CHECK_READ_ONLY = 2; // the file is read-only
inline constexpr int CRC_CHECK_MISSING = 3;   // the file is missing or could not be written

// Appends one record; 1, or 0 when the file cannot be opened or written.
int crc_file_append(const char* file_name, std::uint32_t key, std::uint32_t mode, std::uint32_t crc);

// The CRC of the last record whose key equals `key` and whose mode's low 16 bits equal
// `mode`'s; 0 when there is none or the file cannot be opened. `found` (may be null) is set
// to 1 when a record matched, else 0. Reading stops at the first line that does not give
// three hexadecimal values.
std::uint32_t crc_file_lookup(const char* file_name, std::uint32_t key, std::uint32_t mode, int* found);

// Compares or records `crc` by the crc_file mode of the option record: read compares with the stored record; create and add append; auto
// compares when a record exists and appends otherwise; any other mode gives a match.
// `stored` (may be null) receives the stored CRC (0 when none). Returns a CRC_CHECK_ value.
int crc_file_check(const char* file_name, std::uint32_t key, std::uint16_t mode, std::uint32_t crc,
                   std::uint32_t* stored);
