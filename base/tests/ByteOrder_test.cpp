/*
 * Checks the little-endian readers and writers for 16-, 24- and 32-bit words and for words of 0 to
 * 4 bytes, all against one table of byte strings and the words they must give. Each test walks the
 * same table in a different way: reads from a raw pointer, reads from a container at an offset,
 * and writes into buffers filled with 0xEE so that any byte touched outside the word shows. The
 * static_asserts at the end require the reads to work in constant expressions.
 */
#include "base/ByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The words of one byte string: the low byte comes first.
struct Case {
    const char* what;
    std::array<std::uint8_t, 4> bytes;
    std::uint16_t le16;
    std::uint32_t le24;
    std::uint32_t le32;
};

// Each row's words are its first 2, 3 and 4 bytes read low byte first: {0x78, 0x56, 0x34, 0x12}
// gives 0x5678, 0x345678 and 0x12345678. Bytes past the width never reach the result, as the row
// whose only nonzero byte is the last one shows.
constexpr Case Cases[] = {
    {"zero", {0x00, 0x00, 0x00, 0x00}, 0x0000, 0x000000, 0x00000000},
    {"the low byte first", {0x34, 0x12, 0x00, 0x00}, 0x1234, 0x001234, 0x00001234},
    {"four different bytes", {0x78, 0x56, 0x34, 0x12}, 0x5678, 0x345678, 0x12345678},
    {"all ones", {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF},
    {"the top bit of each byte", {0x80, 0x80, 0x80, 0x80}, 0x8080, 0x808080, 0x80808080},
    {"only the last byte", {0x00, 0x00, 0x00, 0xA5}, 0x0000, 0x000000, 0xA5000000},
    {"the signature of an option ROM", {0x55, 0xAA, 0x40, 0xE9}, 0xAA55, 0x40AA55, 0xE940AA55},
};

TEST(ByteOrder, ReadsTheLowByteFirst)
{
    for (const Case& c : Cases) {
        EXPECT_EQ(ReadLe16(c.bytes.data()), c.le16) << c.what;
        EXPECT_EQ(ReadLe24(c.bytes.data()), c.le24) << c.what;
        EXPECT_EQ(ReadLe32(c.bytes.data()), c.le32) << c.what;
    }
}

TEST(ByteOrder, ReadsFromASpanAtAnOffset)
{
    for (const Case& c : Cases) {
        // Three 0xEE bytes before the word and one after put it at offset 3, so a read from the
        // wrong place picks up 0xEE instead of a zero that could still pass.
        std::vector<std::uint8_t> bytes{0xEE, 0xEE, 0xEE};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        bytes.push_back(0xEE);
        EXPECT_EQ(ReadLe16(bytes, 3), c.le16) << c.what;
        EXPECT_EQ(ReadLe24(bytes, 3), c.le24) << c.what;
        EXPECT_EQ(ReadLe32(bytes, 3), c.le32) << c.what;
    }
}

TEST(ByteOrder, WritesGiveTheBytesBackAndTouchNothingAround)
{
    for (const Case& c : Cases) {
        std::array<std::uint8_t, 8> word{};
        word.fill(0xEE);
        WriteLe32(word.data() + 2, c.le32);
        EXPECT_EQ((std::array<std::uint8_t, 8>{0xEE, 0xEE, c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], 0xEE, 0xEE}),
                  word)
            << c.what;

        std::array<std::uint8_t, 8> half{};
        half.fill(0xEE);
        WriteLe16(half, 5, c.le16);
        EXPECT_EQ((std::array<std::uint8_t, 8>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, c.bytes[0], c.bytes[1], 0xEE}), half)
            << c.what;

        std::vector<std::uint8_t> bytes(6, 0xEE);
        WriteLe32(bytes, 1, c.le32);
        EXPECT_EQ((std::vector<std::uint8_t>{0xEE, c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], 0xEE}), bytes)
            << c.what;
    }
}

// ReadLeBytes with a count of 0 must give 0 and read nothing, and with counts 1 to 4 must match
// the fixed-width reads of the same row.
TEST(ByteOrder, AWordOfAnyWidthUpToFourBytes)
{
    for (const Case& c : Cases) {
        EXPECT_EQ(ReadLeBytes(c.bytes.data(), 0), 0u) << c.what;
        EXPECT_EQ(ReadLeBytes(c.bytes.data(), 1), c.bytes[0]) << c.what;
        EXPECT_EQ(ReadLeBytes(c.bytes.data(), 2), c.le16) << c.what;
        EXPECT_EQ(ReadLeBytes(c.bytes.data(), 3), c.le24) << c.what;
        EXPECT_EQ(ReadLeBytes(c.bytes.data(), 4), c.le32) << c.what;
        // For each count the low count bytes of le32 land in order and every byte from count on,
        // the fifth always included, stays 0xEE.
        for (unsigned count = 0; count <= 4; ++count) {
            std::array<std::uint8_t, 5> bytes{};
            bytes.fill(0xEE);
            WriteLeBytes(bytes.data(), count, c.le32);
            for (unsigned i = 0; i < 5; ++i)
                EXPECT_EQ(bytes[i], i < count ? c.bytes[i] : 0xEE) << c.what << ", " << count << " bytes, byte " << i;
        }
    }
}

TEST(ByteOrder, WritesKeepOnlyTheLowBitsOfTheirWidth)
{
    std::array<std::uint8_t, 4> bytes{};
    // The cast to uint16_t already drops the 0x10000 bit, so 0x12345 arrives as 0x2345 and is
    // written as 0x45 then 0x23; the two bytes after it stay zero.
    WriteLe16(bytes.data(), static_cast<std::uint16_t>(0x12345u));
    EXPECT_EQ((std::array<std::uint8_t, 4>{0x45, 0x23, 0x00, 0x00}), bytes);
}

// The reads serve tables that are laid out at compile time.
constexpr std::array<std::uint8_t, 4> Header{0x4D, 0x42, 0x10, 0x00};
// These are compile-time checks: 0x4D then 0x42, read low byte first, give 0x424D; the four bytes
// together give 0x0010424D.
static_assert(ReadLe16(Header.data()) == 0x424D);
static_assert(ReadLe16(Header, 2) == 0x0010);
static_assert(ReadLe32(Header, 0) == 0x0010424D);

} // namespace
