/*
 * Tests BitAddress construction, arithmetic, ordering and single-bit access, comparing against
 * addresses built with SetRaw.
 */
#include "imageeditor/image/BitAddress.h"

#include <gtest/gtest.h>

namespace {

BitAddress Raw(std::uint32_t byte, std::uint32_t bit)
{
    BitAddress a;
    a.SetRaw(byte, bit);
    return a;
}

TEST(BitAddress, MakeCarriesBitsIntoBytes)
{
    // Eight bits make a byte, so 0 bytes and 12 bits become 1 byte and 4 bits.
    EXPECT_EQ(BitAddress(0, 12), Raw(1, 4));
    EXPECT_EQ(BitAddress(3, 8), Raw(4, 0));
    EXPECT_EQ(BitAddress(2, 7), Raw(2, 7));
    EXPECT_TRUE(BitAddress().IsZero());
    EXPECT_TRUE(BitAddress(0, 1).IsNotZero());
}

TEST(BitAddress, SumNormalisesAnyBitParts)
{
    EXPECT_EQ(Raw(1, 5) + Raw(2, 6), Raw(4, 3));
    // Raw bit parts may exceed 7, and the sum still normalises: 20 + 20 = 40 bits becomes 5 bytes
    // and 0 bits.
    EXPECT_EQ(Raw(0, 20) + Raw(0, 20), Raw(5, 0));
}

TEST(BitAddress, AddAndSubtractInPlaceCarryAndBorrowOnce)
{
    BitAddress a = Raw(1, 5);
    a += Raw(2, 6);
    EXPECT_EQ(a, Raw(4, 3));
    // Three bits minus six borrows a byte, so (4,3) - (2,6) = (1,5).
    a -= Raw(2, 6);
    EXPECT_EQ(a, Raw(1, 5));
    a -= Raw(0, 1);
    EXPECT_EQ(a, Raw(1, 4));
    a -= Raw(1, 4);
    EXPECT_TRUE(a.IsZero());
}

TEST(BitAddress, GreaterComparesBytesThenBits)
{
    EXPECT_TRUE(Raw(2, 0) > Raw(1, 7));
    EXPECT_TRUE(Raw(1, 3) > Raw(1, 2));
    EXPECT_FALSE(Raw(1, 2) > Raw(1, 2));
    EXPECT_FALSE(Raw(0, 7) > Raw(1, 0));
}

TEST(BitAddress, ReadsAndWritesSingleBits)
{
    std::uint8_t buffer[2] = {0x00, 0xFF};
    // Bits count from the least significant end, so bit 3 of byte 0 is 0x08.
    Raw(0, 3).WriteBit(buffer, true);
    Raw(1, 0).WriteBit(buffer, false);
    EXPECT_EQ(buffer[0], 0x08);
    EXPECT_EQ(buffer[1], 0xFE);
    EXPECT_EQ(Raw(0, 3).ReadBit(buffer), 1);
    EXPECT_EQ(Raw(1, 0).ReadBit(buffer), 0);
}

} // namespace
