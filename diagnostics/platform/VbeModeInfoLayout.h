#pragma once
// The VBE mode information block (function 4F01h) as one named layout: the fields the
// program reads, each with its offset and width. Every reader of the block takes a field
// by its name here, through vbe_field.

#include "base/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <span>

// A little-endian field of a BIOS block: its offset, its width that of T.
template <typename T>
struct vbe_block_field {
    std::size_t offset;
};

namespace vbe_mode_info {
inline constexpr vbe_block_field<uint16_t> attributes{0x00};             // ModeAttributes
inline constexpr vbe_block_field<uint16_t> win_granularity{0x04};        // KB
inline constexpr vbe_block_field<uint16_t> win_size{0x06};               // KB
inline constexpr vbe_block_field<uint16_t> bytes_per_scan_line{0x10};
inline constexpr vbe_block_field<uint16_t> x_resolution{0x12};
inline constexpr vbe_block_field<uint16_t> y_resolution{0x14};
inline constexpr vbe_block_field<uint8_t> x_char_size{0x16};
inline constexpr vbe_block_field<uint8_t> y_char_size{0x17};
inline constexpr vbe_block_field<uint8_t> bits_per_pixel{0x19};
inline constexpr vbe_block_field<uint8_t> memory_model{0x1B};
inline constexpr vbe_block_field<uint32_t> phys_base_ptr{0x28};
inline constexpr vbe_block_field<uint16_t> linear_bytes_per_line{0x32};
inline constexpr vbe_block_field<uint32_t> max_pixel_clock{0x3E};        // Hz
} // namespace vbe_mode_info

// The field's value in `block`, which holds the field (the block copies are
// VBE_MODE_INFO_COPY bytes, past the last field).
template <typename T>
constexpr T vbe_field(std::span<const uint8_t> block, vbe_block_field<T> field)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
    if constexpr (sizeof(T) == 1)
        return block[field.offset];
    else if constexpr (sizeof(T) == 2)
        return ReadLe16(block, field.offset);
    else
        return ReadLe32(block, field.offset);
}
