/*
 * Tests the bit-addressed field accessors of BinaryData on a 32-byte image that is zero except for
 * AB CD EF at 0x10..0x12. Fields are little-endian in both bits and bytes: bit n of an address is
 * bit n of its byte, and later bytes supply the higher bits. Each test works through one family of
 * accessors, then checks the raw bytes with At.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BinaryDataTestSupport.h"

namespace {

class BinaryDataFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::uint8_t> bytes(0x20, 0);
        bytes[0x10] = 0xAB;
        bytes[0x11] = 0xCD;
        bytes[0x12] = 0xEF;
        image.Assign(bytes);
    }

    std::uint8_t At(std::uint32_t i) const { return image.Bytes()[i]; }

    BinaryData image;
};

struct ReadCase {
    BitAddress address;
    BitAddress size;
    std::uint32_t value;
};

TEST_F(BinaryDataFields, GetDWORDAssemblesLittleEndianBitFields)
{
    // Twelve bits from 0x10 bit 4 take 0xEFCDAB >> 4 = 0xEFCDA and keep 0xCDA, the same as size
    // Raw(1, 4). Two bits from 0x11 bit 7 join bit 7 of 0xCD with bit 0 of 0xEF, giving 3. From
    // 0x0E bit 4, the bytes 00 00 AB CD EF shifted right by 4 leave 0xFCDAB000 in the low 32 bits.
    const ReadCase cases[] = {
        {Raw(0x10, 0), Raw(1, 0), 0xAB},
        {Raw(0x10, 0), Raw(3, 0), 0xEFCDAB},
        {Raw(0x10, 4), Raw(0, 12), 0xCDA},
        {Raw(0x10, 4), Raw(1, 4), 0xCDA},
        {Raw(0x10, 1), Raw(0, 1), 1},
        {Raw(0x10, 2), Raw(0, 1), 0},
        {Raw(0x11, 7), Raw(0, 2), 0x3},
        {Raw(0x0F, 0), Raw(4, 0), 0x00EFCDABu << 8},
        {Raw(0x0E, 4), Raw(4, 0), 0xFCDAB000u},
        {Raw(0x1C, 0), Raw(4, 0), 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.address.byte << "." << c.address.bit);
        EXPECT_EQ(image.GetDWORD(c.address, c.size), c.value);
    }
}

TEST_F(BinaryDataFields, ThirtyTwoBitsAtBitOffsetThreeSpanFiveBytes)
{
    // All ones surround the field, so a write outside the 32 bits shows up as a cleared bit. The
    // 32 bits are bits 3-7 of byte 1, bytes 2-4, and bits 0-2 of byte 5.
    std::vector<std::uint8_t> ones(8, 0xFF);
    image.Assign(ones);
    const BitAddress at = Raw(1, 3);
    const BitAddress size = Raw(4, 0);
    for (std::uint32_t value : {0x00000000u, 0x12345678u, 0xFFFFFFFFu, 0x80000001u}) {
        image.SetDWORD(at, size, value);
        EXPECT_EQ(image.GetDWORD(at, size), value);
        EXPECT_EQ(At(1) & 0x07, 0x07) << "bits 0-2 of the first byte";
        EXPECT_EQ(At(5) & 0xF8, 0xF8) << "bits 3-7 of the fifth byte";
        EXPECT_EQ(At(0), 0xFF);
        EXPECT_EQ(At(6), 0xFF);
    }
}

TEST_F(BinaryDataFields, SetDWORDWritesOnlyTheFieldsLowBits)
{
    // Only the low 12 bits, 0x123, are written. Byte 0x10 keeps its low B and takes 3 above it,
    // byte 0x11 becomes 0x12, and byte 0x12 is untouched. Clearing bits 1-3 of 0xEF then gives
    // 0xE1.
    image.SetDWORD(Raw(0x10, 4), Raw(0, 12), 0xFFF123);
    EXPECT_EQ(At(0x10), 0x3B);
    EXPECT_EQ(At(0x11), 0x12);
    EXPECT_EQ(At(0x12), 0xEF);
    image.SetDWORD(Raw(0x12, 1), Raw(0, 3), 0);
    EXPECT_EQ(At(0x12), 0xE1);
}

TEST_F(BinaryDataFields, GetDataAndSetDataAreInverses)
{
    struct Case {
        BitAddress address;
        BitAddress size;
        std::vector<std::uint8_t> data;
    };
    // The last byte of the data holds the leftover bits at its low end. For example, 8 bits from
    // 0x11 bit 2 are 0xCD >> 2 = 0x33 plus the low two bits of 0xEF shifted up by 6, which gives
    // 0xF3.
    const Case cases[] = {
        {Raw(0x10, 0), Raw(3, 0), {0xAB, 0xCD, 0xEF}},
        {Raw(0x10, 4), Raw(1, 4), {0xDA, 0x0C}},
        {Raw(0x10, 0), Raw(0, 5), {0x0B}},
        {Raw(0x11, 2), Raw(1, 0), {0xF3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image.GetData(c.address, c.size), c.data);
        BinaryData copy;
        copy.Assign(image.Bytes());
        std::vector<std::uint8_t> zeros(c.data.size(), 0);
        copy.SetData(c.address, c.size, zeros.data());
        EXPECT_EQ(copy.GetData(c.address, c.size), zeros);
        copy.SetData(c.address, c.size, c.data.data());
        EXPECT_TRUE(std::equal(copy.Bytes().begin(), copy.Bytes().end(), image.Bytes().begin()));
    }
}

TEST_F(BinaryDataFields, PrimitivesShiftAcrossTheByteBoundary)
{
    EXPECT_EQ(image.GetByte(Raw(0x10, 4)), 0xDA);
    image.SetByte(Raw(0x10, 4), 0x5E);
    EXPECT_EQ(At(0x10), 0xEB);
    EXPECT_EQ(At(0x11), 0xC5);
    const std::uint8_t source[] = {0xFF};
    image.SetBits(Raw(0x12, 6), 4, source);
    EXPECT_EQ(At(0x12), 0xEF | 0xC0);
    EXPECT_EQ(At(0x13), 0x03);
}

TEST_F(BinaryDataFields, GetStringKeepsZeroBytes)
{
    // Writes 41 00 42 at bytes 0..2. The text is the three whole bytes from byte 0, with the zero
    // kept, so here the bit parts of the address and size leave it unchanged.
    image.SetDWORD(Raw(0, 0), Raw(3, 0), 0x420041);
    std::string text = image.GetString(Raw(0, 5), Raw(3, 6));
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text, std::string("A\0B", 3));
}

TEST_F(BinaryDataFields, SetStringZeroFillsFillsTheFieldAndRefusesTextsTooLong)
{
    struct Case {
        const char* text;
        std::vector<std::uint8_t> field;
        bool refused;
    };
    const Case cases[] = {
        {"abc", {0x61, 0x62, 0x63, 0x00}, false},
        {"", {0, 0, 0, 0}, false},
        {"a", {0x61, 0, 0, 0}, false},
        // A text as long as the field fills it without a terminator.
        {"abcd", {0x61, 0x62, 0x63, 0x64}, false},
        // A refused text leaves the field as it was.
        {"abcde", {0xAB, 0xCD, 0xEF, 0x00}, true},
        {"abcdefgh", {0xAB, 0xCD, 0xEF, 0x00}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Raised r = RaisedBy([&] { image.SetString(Raw(0x10, 0), Raw(4, 0), c.text); });
        EXPECT_EQ(r.kind, c.refused ? "Base" : "none") << c.text;
        if (c.refused) {
            EXPECT_EQ(r.description, "Not a valid length");
            EXPECT_EQ(r.name, "");
            EXPECT_EQ(r.source, "");
        }
        EXPECT_EQ(image.GetData(Raw(0x10, 0), Raw(4, 0)), c.field) << c.text;
        // A text exactly as long as the field writes no terminator into the byte after it.
        EXPECT_EQ(At(0x14), 0);
    }
}

} // namespace
