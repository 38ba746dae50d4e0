#pragma once
// The EDID decoder of the display data channel test: EDID structure version 1 (a 128-byte
// block) and version 2.0 (a 256-byte structure), decoded into readable lines in the log.
// Every line is formatted first and then written to the log as plain text.
//   EdidDecoder.cpp    decode_edid, edid_checksum, the shared line helpers
//   Edid1Decoder.cpp   decode_edid1
//   EdidTiming.cpp     print_detailed_timing, print_monitor_descriptor, standard timings
//   Edid2Decoder.cpp   decode_edid2 (fixed part), Edid2Tables.cpp (its variable area)
//
// The decoder reads only the bytes it is given: `edid` holds the bytes that were read
// (128 for block 0 alone, 256 with block 1), and every offset and count taken from the
// data is checked against it.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t EDID_BLOCK_SIZE = 128;
inline constexpr std::size_t EDID_BUFFER_SIZE = 256;
inline constexpr std::size_t EDID_DESCRIPTOR_SIZE = 18;

// 0 decoded, 1 version not supported, 2 bad checksum.
int decode_edid(std::span<const std::uint8_t> edid);
// 1 unless the block has the EDID header and version 1; 2 for a bad checksum; else 0.
int decode_edid1(std::span<const std::uint8_t> edid);
// 1 unless byte 0's high nibble is 2; 2 for a bad checksum over the 256 bytes (or when the
// second half was not read); else 0.
int decode_edid2(std::span<const std::uint8_t> edid);
// The 8-bit sum of `start` and the bytes.
std::uint8_t edid_checksum(const std::uint8_t* data, std::uint8_t start, std::size_t length);

// One 18-byte descriptor; `revision` is the EDID 1.x revision (byte 19), which decides
// what a standard timing's aspect code 0 means and whether range limits carry rate offsets.
void print_detailed_timing(const std::uint8_t* descriptor);
void print_monitor_descriptor(const std::uint8_t* descriptor, std::uint8_t revision);

// Internals shared by the decoder's files.
void edid_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* edid_not(bool set);   // "" when set, else "not "
// The standard-timing line of a two-byte entry ("\t%d x %d @ %d\n"); nothing for an unused
// entry (a byte equal to 1, or both bytes 0). Aspect code 0 is 16:10 for revision 3 and
// later, else 1:1.
void print_standard_timing(const std::uint8_t* entry, std::uint8_t revision);
bool standard_timing_used(const std::uint8_t* entry);
// The colour characteristics table of ten chromaticity bytes.
void print_color_characteristics(const std::uint8_t* chroma);
// The analog signal-level lines of a video input byte (bits 6-5).
void print_signal_level(std::uint8_t input);
// The sync lines of a detailed timing's flags byte (bits 4-1).
void print_sync_lines(std::uint8_t flags);
// Ten-bit colour coordinate from its high byte and its two low bits, as a fraction.
double edid_coordinate(std::uint8_t high, unsigned low_bits);
