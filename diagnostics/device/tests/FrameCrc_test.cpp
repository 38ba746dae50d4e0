// The frame CRC: its table, its check values, and the sixteen-byte path against the
// byte-wise reference.

#include "diagnostics/device/FrameCrc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(FrameCrc, TableEntries)
{
    crc_table_init();
    EXPECT_EQ(crc_table_entry(0), 0u);
    EXPECT_EQ(crc_table_entry(1), 0xEDB88320u);
    EXPECT_EQ(crc_table_entry(2), 0x36C98560u);
    EXPECT_EQ(crc_table_entry(255), 0xEADF06A0u);
}

TEST(FrameCrc, CheckValues)
{
    struct Case {
        const char* text;
        std::uint32_t crc;
    } cases[] = {{"", 0x00000000u}, {"abc", 0x352FEF9Fu}, {"123456789", 0x74EDF7BFu}};
    for (const Case& c : cases) {
        EXPECT_EQ(crc_compute(c.text, std::strlen(c.text)), c.crc) << c.text;
        EXPECT_EQ(crc_compute_bytewise(c.text, std::strlen(c.text)), c.crc) << c.text;
    }
    const std::uint8_t zero = 0;
    EXPECT_EQ(crc_compute(&zero, 1), 0xEADF065Fu);
    EXPECT_EQ(crc_compute(nullptr, 0), 0u);
    EXPECT_EQ(crc_compute_bytewise(nullptr, 0), 0u);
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

TEST(FrameCrc, EveryLengthAndAlignmentMatchesTheBytewiseReference)
{
    constexpr std::size_t max_length = 300;   // many sixteen-byte blocks with every tail
    const std::vector<std::uint8_t> bytes = noise(max_length + 16);
    for (std::size_t align = 0; align < 16; ++align)
        for (std::size_t length = 0; length <= max_length; ++length)
            ASSERT_EQ(crc_compute(bytes.data() + align, length), crc_compute_bytewise(bytes.data() + align, length))
                << "alignment " << align << ", length " << length;
}

TEST(FrameCrc, LargeFramesMatchTheBytewiseReference)
{
    const std::vector<std::uint8_t> frame = noise((1u << 20) + 13);
    EXPECT_EQ(crc_compute(frame.data(), frame.size()), crc_compute_bytewise(frame.data(), frame.size()));
    const std::vector<std::uint8_t> ones(65536 + 5, 0xFF);
    EXPECT_EQ(crc_compute(ones.data(), ones.size()), crc_compute_bytewise(ones.data(), ones.size()));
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
