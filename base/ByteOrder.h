#pragma once
// Little-endian words in memory: the byte order of the PC's memory, of the video BIOS image
// and its tables, of the VBE blocks, EDID, bitmaps and the kit's capture files. A read takes
// the bytes from a pointer, or from a span at an offset; the caller has checked that the
// bytes are there.

#include <cstddef>
#include <cstdint>
#include <span>

constexpr std::uint16_t ReadLe16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

constexpr std::uint32_t ReadLe24(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16;
}

constexpr std::uint32_t ReadLe32(const std::uint8_t* at)
{
    return ReadLe24(at) | std::uint32_t{at[3]} << 24;
}

constexpr std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return ReadLe16(bytes.data() + offset);
}

constexpr std::uint32_t ReadLe24(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return ReadLe24(bytes.data() + offset);
}

constexpr std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return ReadLe32(bytes.data() + offset);
}

constexpr void WriteLe16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void WriteLe32(std::uint8_t* at, std::uint32_t value)
{
    WriteLe16(at, static_cast<std::uint16_t>(value));
    WriteLe16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

// A word of `count` bytes (0 to 4), as a memory or configuration access of that width reads
// and writes it.
constexpr std::uint32_t ReadLeBytes(const std::uint8_t* at, unsigned count)
{
    std::uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value |= std::uint32_t{at[i]} << (8 * i);
    return value;
}

constexpr void WriteLeBytes(std::uint8_t* at, unsigned count, std::uint32_t value)
{
    for (unsigned i = 0; i < count; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr void WriteLe16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value)
{
    WriteLe16(bytes.data() + offset, value);
}

constexpr void WriteLe32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    WriteLe32(bytes.data() + offset, value);
}
