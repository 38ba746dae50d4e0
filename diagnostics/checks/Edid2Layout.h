#pragma once
// Where the decoder finds the fields of an EDID 2.0 structure (256 bytes; multi-byte
// values little-endian).
//
//   0x00        version (high nibble) and revision (low nibble)
//   0x01-0x02   manufacturer code, three 5-bit letters (high byte first)
//   0x03-0x04   product code         0x05 week    0x06-0x07 year
//   0x08-0x27   manufacturer and product names (printable runs, separated)
//   0x28-0x37   serial number text
//   0x40        connector types: primary (high nibble), secondary (low nibble)
//   0x41        interface types: primary (high nibble), secondary (low nibble)
//   0x42-0x45   primary interface details, 0x46-0x49 the secondary's:
//                 analog:  [0] bits 6-5 signal level, [1] bit 7 pixel clock in use
//                 digital: [0] bit 7 enable polarity high, bit 6 data on the rising edge,
//                          bits 3-0 receiver count; [1], [2] channel speeds (MHz);
//                          [3] interface format code
//   0x4A        colour encodings: primary (high nibble), secondary (low nibble)
//   0x4B-0x4C   primary sub-channel bit depths (nibbles, sub-channel 0 first), 0x4D-0x4E
//               the secondary's
//   0x4F        technology (high nibble) and sub-type (low nibble)
//   0x50        major characteristics: bit 7 colour, 6 chromaticity selectable,
//               5 conditional update, 4 transparent background, 3-2 scan orientation,
//               1-0 display kind
//   0x51        features: 7 standby, 6 suspend, 5 active off, 4 power off, 3 stereo,
//               2 touch screen, 1 light pen, 0 luminance probe
//   0x52        features: 7-6 audio input, 5-4 audio output, 3-2 video input,
//               1 colorimeter, 0 landscape/portrait switch
//   0x54, 0x55  rise and fall time (mantissa low nibble, exponent high nibble)
//   0x56-0x57   maximum luminance (tenths of cd/m^2)   0x58 offset (bit 7 negative)
//   0x59-0x5C   white, red, green, blue gamma (255: none but white)
//   0x5D        bit 7 adjustable gamma, bit 6 standard RGB model
//   0x5E-0x67   chromaticity (as EDID 1.x bytes 25-34)
//   0x68, 0x6D  two additional white points: index, low bits, x, y, gamma
//   0x72-0x75   maximum image size (mm, words)   0x76-0x79 addressability (pixels, words)
//   0x7A, 0x7B  dot pitch (hundredths of a mm)
//   0x7D        GTF support: set 1 (high nibble), set 2 (low nibble)
//   0x7E        table counts: bit 7 luminance table, bits 6-4 frequency ranges,
//               bits 3-0 detailed range limits
//   0x7F        table counts: bits 7-3 timing codes, bits 2-0 detailed timings
//   0x80-0xFE   the tables, in that order: luminance table (a header byte: bit 7 three
//               sub-channels, bits 4-0 entries; then 1 or 3 bytes an entry), frequency
//               ranges (8 bytes), detailed range limits (27 bytes), timing codes
//               (4 bytes), detailed timings (18 bytes)
//   0xFF        checksum

#include <cstddef>

namespace edid2 {

inline constexpr std::size_t CONNECTORS = 0x40;
inline constexpr std::size_t INTERFACES = 0x41;
inline constexpr std::size_t PRIMARY_DETAILS = 0x42;
inline constexpr std::size_t SECONDARY_DETAILS = 0x46;
inline constexpr std::size_t ENCODINGS = 0x4A;
inline constexpr std::size_t PRIMARY_DEPTHS = 0x4B;
inline constexpr std::size_t SECONDARY_DEPTHS = 0x4D;
inline constexpr std::size_t TECHNOLOGY = 0x4F;
inline constexpr std::size_t CHARACTERISTICS = 0x50;
inline constexpr std::size_t FEATURES1 = 0x51;
inline constexpr std::size_t FEATURES2 = 0x52;
inline constexpr std::size_t RISE_TIME = 0x54;
inline constexpr std::size_t FALL_TIME = 0x55;
inline constexpr std::size_t LUMINANCE = 0x56;
inline constexpr std::size_t OFFSET = 0x58;
inline constexpr std::size_t GAMMAS = 0x59;
inline constexpr std::size_t GAMMA_FLAGS = 0x5D;
inline constexpr std::size_t CHROMA = 0x5E;
inline constexpr std::size_t WHITE_POINTS = 0x68;
inline constexpr std::size_t IMAGE_SIZE = 0x72;
inline constexpr std::size_t ADDRESSABILITY = 0x76;
inline constexpr std::size_t PITCH = 0x7A;
inline constexpr std::size_t GTF = 0x7D;
inline constexpr std::size_t COUNTS = 0x7E;
inline constexpr std::size_t TABLES = 0x80;
inline constexpr std::size_t CHECKSUM = 0xFF;

inline constexpr std::size_t FREQUENCY_RANGE_SIZE = 8;
inline constexpr std::size_t RANGE_LIMIT_SIZE = 27;
inline constexpr std::size_t TIMING_CODE_SIZE = 4;

// Logs the tables of the variable area; an entry that would reach the checksum byte ends
// the walk.
void print_tables(const unsigned char* edid);

}  // namespace edid2
