#pragma once
// How a string table lies in its field: consecutive zero-terminated strings, one per named
// row, packed from the field's start, zeros after the last one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace StringTablePacking {

// The strings that the field's bytes hold, at most `count` of them, read no further than
// the field's end: a string whose zero byte lies inside the field, then the next; a last one
// that runs to the field's end without a zero byte is taken as far as it goes, and ends the
// walk.
std::vector<std::string> Split(std::span<const std::uint8_t> field, std::size_t count);

// The texts packed into a zero-filled field of `size` bytes, each with its zero byte; none
// when they do not fit. `packedLength` receives the end of the last zero byte.
std::optional<std::vector<std::uint8_t>> Pack(const std::vector<std::string>& texts, std::size_t size,
                                              std::size_t& packedLength);

} // namespace StringTablePacking
