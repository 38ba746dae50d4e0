// The frame CRC: its check values, and its table and its sixteen-byte path against a
// bitwise reference.

#include "diagnostics/device/FrameCrc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The frame CRC one bit a step, straight from the polynomial: each byte enters at the top,
// and every shift that pushes out a set bit XORs the polynomial in.
std::uint32_t reference_crc(const void* buffer, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; bytes && i < length; ++i) {
        crc ^= std::uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ CRC_POLYNOMIAL : crc << 1;
    }
    return ~crc;
}

} // namespace

TEST(FrameCrc, EveryTableEntryMatchesTheBitwiseReference)
{
    // A one-byte buffer reaches exactly one entry of the table, each byte another.
    crc_table_init();
    for (unsigned value = 0; value < CRC_TABLE_SIZE; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        EXPECT_EQ(crc_compute(&byte, 1), reference_crc(&byte, 1)) << value;
    }
}

TEST(FrameCrc, CheckValues)
{
    struct Case {
        const char* text;
        std::uint32_t crc;
    } cases[] = {{"", 0x00000000u}, {"abc", 0x352FEF9Fu}, {"123456789", 0x74EDF7BFu}};
    for (const Case& c : cases) {
        EXPECT_EQ(crc_compute(c.text, std::strlen(c.text)), c.crc) << c.text;
        EXPECT_EQ(reference_crc(c.text, std::strlen(c.text)), c.crc) << c.text;
    }
    const std::uint8_t zero = 0;
    EXPECT_EQ(crc_compute(&zero, 1), 0xEADF065Fu);
    EXPECT_EQ(crc_compute(nullptr, 0), 0u);
    EXPECT_EQ(reference_crc(nullptr, 0), 0u);
}

// Pseudo-random bytes, so that every table slice sees varied indexes.
std::vector<std::uint8_t> noise(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t x = 0x9E3779B9u;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

TEST(FrameCrc, EveryLengthAndAlignmentMatchesTheBitwiseReference)
{
    constexpr std::size_t max_length = 300;   // many sixteen-byte blocks with every tail
    const std::vector<std::uint8_t> bytes = noise(max_length + 16);
    for (std::size_t align = 0; align < 16; ++align)
        for (std::size_t length = 0; length <= max_length; ++length)
            ASSERT_EQ(crc_compute(bytes.data() + align, length), reference_crc(bytes.data() + align, length))
                << "alignment " << align << ", length " << length;
}

TEST(FrameCrc, LargeFramesMatchTheBitwiseReference)
{
    const std::vector<std::uint8_t> frame = noise((1u << 20) + 13);
    EXPECT_EQ(crc_compute(frame.data(), frame.size()), reference_crc(frame.data(), frame.size()));
    const std::vector<std::uint8_t> ones(65536 + 5, 0xFF);
    EXPECT_EQ(crc_compute(ones.data(), ones.size()), reference_crc(ones.data(), ones.size()));
}

TEST(FrameCrc, EveryByteOfTheBufferCounts)
{
    std::vector<std::uint8_t> frame(4096, 0x5A);
    const std::uint32_t whole = crc_compute(frame.data(), frame.size());
    frame.back() ^= 1;
    EXPECT_NE(crc_compute(frame.data(), frame.size()), whole);
    frame.back() ^= 1;
    EXPECT_EQ(crc_compute(frame.data(), frame.size()), whole);
    EXPECT_NE(crc_compute(frame.data(), frame.size() - 1), whole);
}
