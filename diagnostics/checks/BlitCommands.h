#pragma once
// The blit test's 256 cells: one 2D blit per raster operation into a cell of a 16 x 16
// grid over the frame. The form of the blit follows what the raster operation reads:
// source and pattern (full blit), source only (source copy), pattern only, or neither
// (colour fill). Three of the forms carry one dword more than their length field counts;
// the engine parses it as a no-op.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

enum class BlitForm { full, source_copy, pattern, colour };

// Whether raster operation `rop` (over pattern 0xF0, source 0xCC, destination 0xAA) reads
// the source or the pattern.
bool rop_uses_source(std::uint8_t rop);
bool rop_uses_pattern(std::uint8_t rop);
BlitForm blit_form(std::uint8_t rop);

// The blit_mask bit that lets a form through: 0x1 full, 0x8 source copy, 0x2 pattern,
// 0x4 colour.
std::uint8_t blit_mask_bit(BlitForm form);

// The frame and off-screen places the cells are drawn from.
struct BlitGrid {
    std::uint32_t pitch = 0;          // bytes per line of the frame
    std::uint32_t x_resolution = 0;   // also the bitmap's pitch in bytes
    std::uint32_t y_resolution = 0;
    std::uint32_t bytes_per_pixel = 0;
    std::uint32_t source = 0;         // graphics address of the bitmap
    std::uint32_t pattern = 0;        // graphics address of the 8 x 8 pattern

    std::uint32_t cell_width() const { return pitch / bytes_per_pixel / 16; }   // pixels
    std::uint32_t cell_height() const { return y_resolution / 16; }
    std::uint32_t cell_bytes() const { return cell_width() * bytes_per_pixel; }
    // Graphics address of raster operation `rop`'s cell (the frame starts at address 0).
    std::uint32_t cell_offset(std::uint8_t rop) const;
};

inline constexpr std::size_t MAX_BLIT_DWORDS = 9;

struct BlitDwords {
    std::array<std::uint32_t, MAX_BLIT_DWORDS> dwords{};
    std::size_t count = 0;
    std::span<const std::uint32_t> view() const { return {dwords.data(), count}; }
};

// The dwords of the blit that draws raster operation `rop`'s cell.
BlitDwords cell_blit(std::uint8_t rop, const BlitGrid& grid);
