#pragma once
// Small Windows bitmap files made by the tests: a file header and a 40-byte (or 12-byte
// core) information header over rows of blue, green, red bytes, each row padded to a
// multiple of 4 bytes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct bitmap_spec {
    std::int32_t width = 3;
    std::int32_t height = 2;          // negative: rows stored top row first
    std::uint16_t bit_count = 24;
    std::uint16_t planes = 1;
    std::uint32_t compression = 0;
    std::uint32_t header_size = 40;   // 12: the core header with 16-bit width and height
};

// The colour of pixel (x, y) of the test picture, y counted from the top: 0xRRGGBB.
inline std::uint32_t test_picture_colour(std::uint32_t x, std::uint32_t y)
{
    return (0x20u + 0x40u * x) << 16 | (0x10u + 0x60u * y) << 8 | (0xF8u - 0x30u * (x + y));
}

inline void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The bytes of a bitmap of the test picture. Pixel data is written at 3 bytes a pixel
// whatever the bit count says, so that a refused depth still has plausible data.
inline std::vector<std::uint8_t> bitmap_bytes(const bitmap_spec& spec)
{
    const std::uint32_t width = static_cast<std::uint32_t>(spec.width);
    const std::uint32_t pixels_per_row = spec.width < 0 ? 0 : width;  // no data for a negative width
    const std::uint32_t rows = static_cast<std::uint32_t>(spec.height < 0 ? -spec.height : spec.height);
    const std::uint32_t stride = (pixels_per_row * 3 + 3) / 4 * 4;
    const std::uint32_t offset = 14 + spec.header_size;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put_le(out, offset + stride * rows, 4);
    put_le(out, 0, 4);
    put_le(out, offset, 4);
    put_le(out, spec.header_size, 4);
    if (spec.header_size == 12) {
        put_le(out, width, 2);
        put_le(out, static_cast<std::uint32_t>(spec.height), 2);
        put_le(out, spec.planes, 2);
        put_le(out, spec.bit_count, 2);
    } else {
        put_le(out, width, 4);
        put_le(out, static_cast<std::uint32_t>(spec.height), 4);
        put_le(out, spec.planes, 2);
        put_le(out, spec.bit_count, 2);
        put_le(out, spec.compression, 4);
        while (out.size() < offset)
            out.push_back(0);
    }
    for (std::uint32_t i = 0; i < rows; ++i) {
        const std::uint32_t y = spec.height < 0 ? i : rows - 1 - i;
        for (std::uint32_t x = 0; x < pixels_per_row; ++x)
            put_le(out, test_picture_colour(x, y), 3);
        for (std::uint32_t pad = pixels_per_row * 3; pad < stride; ++pad)
            out.push_back(0xEE);
    }
    return out;
}

inline void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
