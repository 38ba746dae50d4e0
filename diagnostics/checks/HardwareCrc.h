#pragma once
// The hardware CRC check: the display pipe computes CRCs of one frame it scans out, and the
// check compares the four channel results with the compiled-in table (HardwareCrcTable.h),
// keyed by `hcrc_key` (HcrcKey.h).
//
// Result of hcrc_check: HCRC_PASSED, or an error code in the high byte (HCRC_*) and the
// failing channels in bits 7-4 (bit 7 channel 0 ... bit 4 channel 3).

#include <cstdint>
#include <span>

inline constexpr std::uint16_t HCRC_PASSED = 0x0001;
inline constexpr std::uint16_t HCRC_NO_ENTRY = 0x0002;         // no entry, or it checks no channel
inline constexpr std::uint16_t HCRC_NO_REGISTERS = 0x0100;     // no register base
inline constexpr std::uint16_t HCRC_NOT_DONE = 0x0200;         // the CRC did not complete in time
inline constexpr std::uint16_t HCRC_NO_VBLANK = 0x0600;        // fewer than three vertical blanks in time
inline constexpr std::uint16_t HCRC_NO_MODE = 0x0800;          // the key is 0
inline constexpr std::uint16_t HCRC_NO_DEVICE = 0x1000;        // no display device in the key

// Finds the entry of `key` in the compiled-in table: 0 with the entry's five words (its
// first word after the header's overrides) in `out` when an entry with checked channels
// was found, else 1 with `out` cleared. Devices 5 and 9 are looked up as 4 and 8.
int hcrc_lookup(std::uint32_t key, std::uint32_t out[5]);
// The same over a table of this layout (header word 9: the number of header words).
int hcrc_lookup_in(std::span<const std::uint32_t> table, std::uint32_t key, std::uint32_t out[5]);

// Arms the CRC of the pipe that shows the active display device for one frame, reads the
// four channels and compares them with the table entry of `key`; a failing check writes the
// entry's row with the values read to the log.
std::uint16_t hcrc_check(std::uint32_t key);
