#pragma once
// The compiled-in table of expected hardware CRCs: 15 header words (word 9 the number of
// header words, word 10 the forced-failure override, word 11 the check override), then
// five words per entry: the key with its channel nibbles (bits 27-24 the channels to check,
// bits 31-28 the channels that always fail; bit 3 channel 0 ... bit 0 channel 3) and the
// expected 23-bit CRC of channels 0-3.

#include <cstdint>
#include <span>

inline constexpr std::size_t HCRC_HEADER_WORDS = 15;
inline constexpr std::size_t HCRC_ENTRY_WORDS = 5;
inline constexpr std::size_t HCRC_ENTRIES = 60;

inline constexpr std::size_t HCRC_FIRST_ENTRY_WORD = 9;
inline constexpr std::size_t HCRC_FAIL_OVERRIDE_WORD = 10;
inline constexpr std::size_t HCRC_CHECK_OVERRIDE_WORD = 11;

std::span<const std::uint32_t> hcrc_table();
