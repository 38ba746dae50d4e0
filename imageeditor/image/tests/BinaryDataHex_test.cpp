/*
 * Tests the hex text accessors of BinaryData on a 32-byte image filled with 0x99, except for AB CD
 * EF at 0x10. GetHex prints a field as two-digit groups of eight bits counted from its bit offset.
 * SetHex writes such text leniently, while SetTable first checks every token that falls inside the
 * field and writes nothing if one is bad. Field copies raw bytes, so the checks do not rely on the
 * accessors under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BinaryDataTestSupport.h"

namespace {

class BinaryDataHex : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::uint8_t> bytes(0x20, 0x99);
        bytes[0x10] = 0xAB;
        bytes[0x11] = 0xCD;
        bytes[0x12] = 0xEF;
        image.Assign(bytes);
    }

    std::vector<std::uint8_t> Field(std::uint32_t from, std::uint32_t count) const
    {
        return {image.Bytes().begin() + from, image.Bytes().begin() + from + count};
    }

    BinaryData image;
};

TEST_F(BinaryDataHex, GetHexShowsEightBitGroupsFromTheOffset)
{
    struct Case {
        BitAddress address;
        BitAddress size;
        const char* text;
    };
    // Twelve bits from 0x10 bit 4 are 0xCDA, shown as the groups DA and 0C. A 3-bit field of 0xAB
    // is 0x03.
    const Case cases[] = {
        {Raw(0x10, 0), Raw(3, 0), "AB CD EF"},
        {Raw(0x10, 4), Raw(0, 12), "DA 0C"},
        {Raw(0x10, 0), Raw(1, 0), "AB"},
        {Raw(0x10, 0), Raw(0, 3), "03"},
        {Raw(0x0F, 0), Raw(1, 0), "99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.GetHex(c.address, c.size), c.text);
}

struct SetCase {
    const char* text;
    std::vector<std::uint8_t> field; // the 3 bytes at 0x10 afterwards
};

TEST_F(BinaryDataHex, SetHexNeverFailsOnTheText)
{
    // Bytes with no text are written as zero, tokens past the field are dropped, and longer digit
    // runs are taken in pairs, so "ABC" gives AB 0C. Byte 0x13 stays 0x99 in every case.
    const SetCase cases[] = {
        {"12", {0x12, 0x00, 0x00}},
        {"1 2 3", {0x01, 0x02, 0x03}},
        {"11 22 33 44 55", {0x11, 0x22, 0x33}},
        {"", {0x00, 0x00, 0x00}},
        {"zz 4G-7", {0x04, 0x07, 0x00}},
        {"ABC", {0xAB, 0x0C, 0x00}},
        {"0a1b2c", {0x0A, 0x1B, 0x2C}},
    };
    for (const SetCase& c : cases) {
        SetUp();
        EXPECT_EQ(RaisedBy([&] { image.SetHex(Raw(0x10, 0), Raw(3, 0), c.text); }).kind, "none");
        EXPECT_EQ(Field(0x10, 3), c.field) << c.text;
        EXPECT_EQ(Field(0x13, 1), std::vector<std::uint8_t>{0x99});
    }
}

TEST_F(BinaryDataHex, SetHexWritesFieldsAtBitOffsets)
{
    // The 12-bit value 0x75E goes in at bit 4. Byte 0x10 keeps its low B and takes E (0xEB), byte
    // 0x11 becomes 0x75, and byte 0x12 stays 0xEF.
    image.SetHex(Raw(0x10, 4), Raw(0, 12), "5E 07");
    EXPECT_EQ(Field(0x10, 3), (std::vector<std::uint8_t>{0xEB, 0x75, 0xEF}));
    EXPECT_EQ(image.GetHex(Raw(0x10, 4), Raw(0, 12)), "5E 07");
    image.SetHex(Raw(0x12, 0), Raw(0, 3), "FF");
    EXPECT_EQ(Field(0x12, 1), std::vector<std::uint8_t>{0xEF});
}

TEST_F(BinaryDataHex, SetTableValidatesEveryTokenBeforeWriting)
{
    struct Case {
        const char* text;
        std::vector<std::uint8_t> field;
        const char* error; // null when accepted
    };
    const Case cases[] = {
        {"12 34", {0x12, 0x34, 0xEF}, nullptr},
        {"12", {0x12, 0x00, 0xEF}, nullptr},
        {"ABC", {0xAB, 0x0C, 0xEF}, nullptr},
        {"12  34", {0x12, 0x34, 0xEF}, nullptr},
        // A refused token leaves the whole field as it was.
        {"12 3G", {0xAB, 0xCD, 0xEF}, "has not a valid value 3G"},
        {"x1 00", {0xAB, 0xCD, 0xEF}, "has not a valid value x1"},
        {"12 %s%n", {0xAB, 0xCD, 0xEF}, "has not a valid value %s%n"},
        // Tokens beyond the field are not looked at.
        {"12 34 ZZ", {0x12, 0x34, 0xEF}, nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        Raised r = RaisedBy([&] { image.SetTable(Raw(0x10, 0), Raw(2, 0), c.text); });
        if (c.error) {
            EXPECT_EQ(r.kind, "Base") << c.text;
            EXPECT_EQ(r.description, c.error);
        } else {
            EXPECT_EQ(r.kind, "none") << c.text;
        }
        EXPECT_EQ(Field(0x10, 3), c.field) << c.text;
    }
}

TEST_F(BinaryDataHex, SetTableDoesNotValidateThePartialLastByte)
{
    // The field is 12 bits, so only the low four bits of the second token land. 0xCD keeps its
    // high nibble and takes 5, giving 0xC5, and Q5 is not refused.
    image.SetTable(Raw(0x10, 0), Raw(1, 4), "12 Q5");
    EXPECT_EQ(Field(0x10, 2), (std::vector<std::uint8_t>{0x12, 0xC5}));
}

TEST_F(BinaryDataHex, TextOperationsCheckBoundsFirst)
{
    // A byte read from 0x1F bit 1 runs past the 32-byte image, address 0x20 is the end itself, and
    // a zero size is refused. Each of the three gives its own exception kind.
    EXPECT_EQ(RaisedBy([&] { (void)image.GetHex(Raw(0x1F, 1), Raw(1, 0)); }).kind, "DataOverrun");
    EXPECT_EQ(RaisedBy([&] { image.SetHex(Raw(0x20, 0), Raw(1, 0), "00"); }).kind, "InvalidAddr");
    EXPECT_EQ(RaisedBy([&] { image.SetTable(Raw(0, 0), Raw(0, 0), "00"); }).kind, "InvalidSize");
}

} // namespace
