// The 2D blitter: the blit commands of client 2 (header bits 31:29 = 2, opcode bits 28:22).
//
//   0x50 colour    BR13, dest top-left, dest bottom-right, dest base, colour
//   0x51 pattern   BR13, dest top-left, dest bottom-right, dest base, pattern base
//   0x53 source    BR13, dest top-left, dest bottom-right, dest base, source top-left,
//                  source pitch, source base
//   0x55 full      BR13, dest top-left, dest bottom-right, dest base, source pitch,
//                  source top-left, source base, pattern base
//
// BR13: bits 23:16 the raster operation, bits 25:24 the colour depth (0: 8 bits, 1 and 2:
// 16 bits, 3: 32 bits), bits 15:0 the signed pitch in bytes. Corners are y << 16 | x, the
// bottom-right one exclusive. With a negative pitch the rectangle's rows are laid out bottom-
// up in the rows it covers: its rows y1 to y2-1 lie |pitch| bytes apart from row y1 on, in
// reverse order (the last row first), so a copy with both pitches negative keeps the picture
// upright and one negative pitch turns it upside down. The raster
// operation combines pattern (0xF0), source (0xCC) and destination (0xAA) bit by bit; the
// pattern is 8 x 8 pixels of the blit's depth, aligned to the destination's coordinates.
// Every byte a blit would touch must lie inside the translated aperture; otherwise the blit
// is refused: nothing is written, the refusal is recorded and the engine stops with an error.

#include "host/sim/GraphicsDevice.h"

#include <algorithm>

namespace sim {

namespace {

constexpr uint32_t PAGE = 4096;
constexpr uint32_t APERTURE_LIMIT = 0x8000000;
constexpr uint32_t BLIT_REFUSED_ERROR = 0x10;
constexpr uint64_t MAX_BLIT_PIXELS = 1u << 24;

struct rect {
    uint32_t x1, y1, x2, y2;
    uint32_t width() const { return x2 - x1; }
    uint32_t height() const { return y2 - y1; }
};

struct surface {
    uint32_t base;
    int32_t pitch;
    uint32_t first_row;   // the rectangle's top row on this surface
    uint32_t rows;
    // Graphics address of the row's first pixel at column 0 (64 bits: may lie outside).
    int64_t row_address(uint32_t y) const
    {
        if (pitch >= 0)
            return int64_t{base} + int64_t{y} * pitch;
        return int64_t{base} + (int64_t{first_row} + first_row + rows - 1 - y) * -int64_t{pitch};
    }
};

uint32_t depth_bytes(uint32_t br13)
{
    switch ((br13 >> 24) & 3) {
    case 0: return 1;
    case 3: return 4;
    default: return 2;
    }
}

uint32_t rop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t result = 0;
    for (unsigned bit = 0; bit < 32; ++bit) {
        const unsigned index = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        result |= uint32_t{(rop >> index) & 1u} << bit;
    }
    return result;
}

uint32_t get_pixel(const uint8_t* p, uint32_t n)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < n; ++i)
        v |= uint32_t{p[i]} << (8 * i);
    return v;
}

void put_pixel(uint8_t* p, uint32_t n, uint32_t v)
{
    for (uint32_t i = 0; i < n; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

bool graphics_device::execute_blit(uint32_t header, std::span<const uint32_t> operands)
{
    const uint32_t opcode = (header >> 22) & 0x7F;
    const bool uses_source = opcode == 0x53 || opcode == 0x55;
    const bool uses_pattern = opcode == 0x51 || opcode == 0x55;
    const size_t needed = opcode == 0x55 ? 8 : opcode == 0x53 ? 7 : 5;
    if ((opcode != 0x50 && opcode != 0x51 && opcode != 0x53 && opcode != 0x55) || operands.size() < needed)
        return false;

    const uint32_t br13 = operands[0];
    const uint8_t rop = static_cast<uint8_t>(br13 >> 16);
    const uint32_t n = depth_bytes(br13);
    const rect dest{operands[1] & 0xFFFF, operands[1] >> 16, operands[2] & 0xFFFF, operands[2] >> 16};
    if (dest.x2 <= dest.x1 || dest.y2 <= dest.y1) {
        if (events_ != nullptr)
            events_->on_blit_done(header);
        return true;
    }
    if (uint64_t{dest.width()} * dest.height() > MAX_BLIT_PIXELS)
        return false;
    const surface d{operands[3], static_cast<int16_t>(br13 & 0xFFFF), dest.y1, dest.height()};
    uint32_t source_x = 0;
    surface s{0, 0, 0, dest.height()};
    uint32_t pattern_base = 0;
    uint32_t colour = 0;
    if (opcode == 0x55) {
        s.pitch = static_cast<int16_t>(operands[4] & 0xFFFF);
        source_x = operands[5] & 0xFFFF;
        s.first_row = operands[5] >> 16;
        s.base = operands[6];
        pattern_base = operands[7];
    } else if (opcode == 0x53) {
        source_x = operands[4] & 0xFFFF;
        s.first_row = operands[4] >> 16;
        s.pitch = static_cast<int16_t>(operands[5] & 0xFFFF);
        s.base = operands[6];
    } else if (opcode == 0x51) {
        pattern_base = operands[4];
    } else {
        colour = operands[4];
    }

    // Every range the blit touches, checked before anything is written.
    std::vector<std::pair<int64_t, uint32_t>> ranges;
    const uint32_t row_bytes = dest.width() * n;
    for (uint32_t y = 0; y < dest.height(); ++y) {
        ranges.emplace_back(d.row_address(dest.y1 + y) + int64_t{dest.x1} * n, row_bytes);
        if (uses_source)
            ranges.emplace_back(s.row_address(s.first_row + y) + int64_t{source_x} * n, row_bytes);
    }
    if (uses_pattern)
        ranges.emplace_back(pattern_base, 64 * n);
    for (const auto& [start, length] : ranges) {
        bool inside = start >= 0 && start + length <= APERTURE_LIMIT;
        for (int64_t page = start & ~int64_t{PAGE - 1}; inside && page < start + length; page += PAGE)
            inside = translate(static_cast<uint32_t>(page)).has_value();
        if (!inside) {
            const uint32_t address = start < 0 ? static_cast<uint32_t>(start) : static_cast<uint32_t>(std::min<int64_t>(start, 0xFFFFFFFF));
            if (events_ != nullptr)
                events_->on_blit_refused({header, address});
            store(gfx_reg::error_identity, stored(gfx_reg::error_identity) | BLIT_REFUSED_ERROR);
            store(gfx_reg::error_status, stored(gfx_reg::error_status) | BLIT_REFUSED_ERROR);
            return false;
        }
    }

    std::vector<uint8_t> pattern(64 * n, 0);
    if (uses_pattern)
        read_aperture_block(pattern_base, pattern);
    std::vector<uint8_t> dest_row(row_bytes), source_row(uses_source ? row_bytes : 0);
    for (uint32_t y = 0; y < dest.height(); ++y) {
        const uint32_t dy = dest.y1 + y;
        const uint32_t dest_address = static_cast<uint32_t>(d.row_address(dy) + int64_t{dest.x1} * n);
        read_aperture_block(dest_address, dest_row);
        if (uses_source)
            read_aperture_block(static_cast<uint32_t>(s.row_address(s.first_row + y) + int64_t{source_x} * n),
                                source_row);
        for (uint32_t x = 0; x < dest.width(); ++x) {
            const uint32_t dx = dest.x1 + x;
            const uint32_t p = uses_pattern ? get_pixel(&pattern[((dy & 7) * 8 + (dx & 7)) * n], n) : colour;
            const uint32_t sv = uses_source ? get_pixel(&source_row[x * n], n) : 0;
            const uint32_t dv = get_pixel(&dest_row[x * n], n);
            put_pixel(&dest_row[x * n], n, rop3(rop, p, sv, dv));
        }
        write_aperture_block(dest_address, dest_row);
    }
    if (events_ != nullptr)
        events_->on_blit_done(header);
    return true;
}

} // namespace sim
