/*
 * Checks BinaryData's bounds rules on a 32-byte image. Every field operation must raise the same
 * error for the same address and size before touching any byte, and a failing call must leave the
 * image unchanged. Sizes beyond 32 bits must fail the number operations only after the bounds test
 * passes. An empty image and Attach's spare bytes are checked as well. Raised records the kind,
 * name, source and description of what was thrown, with kind "none" when nothing was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BinaryDataTestSupport.h"

namespace {

constexpr std::uint32_t ImageSize = 0x20;

class BinaryDataAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::uint8_t> bytes(ImageSize);
        for (std::uint32_t i = 0; i < ImageSize; ++i)
            bytes[i] = std::uint8_t(0x11 * (i % 15) + 1);
        image.Assign(bytes);
        // A copy of the assigned bytes, which Unchanged compares against after each failing call.
        original = std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end());
    }

    bool Unchanged() const
    {
        return std::equal(original.begin(), original.end(), image.Bytes().begin());
    }

    BinaryData image;
    std::vector<std::uint8_t> original;
};

// One address and size with the expected outcome: kind "none" for no error, otherwise the error's
// kind, name, source and description.
struct BoundsCase {
    const char* what;
    BitAddress address;
    BitAddress size;
    const char* kind;
    const char* name;
    const char* source;
    const char* description;
};

// The image size 0x20 appears in the messages as 20. "address tested before size" shows that the
// address error wins over a zero size.
const BoundsCase boundsCases[] = {
    {"field ending at the last byte", Raw(0x1C, 0), Raw(4, 0), "none", "", "", ""},
    {"last bit of the image", Raw(0x1F, 7), Raw(0, 1), "none", "", "", ""},
    {"one bit past the end", Raw(0x1C, 0), Raw(4, 1), "DataOverrun", "Data overrun",
     "BinaryData::VerifyAccess", "Access exceeded past end of binary image (20)"},
    {"bit offset pushes past the end", Raw(0x1F, 1), Raw(0, 8), "DataOverrun", "Data overrun",
     "BinaryData::VerifyAccess", "Access exceeded past end of binary image (20)"},
    {"address at the image size", Raw(0x20, 0), Raw(0, 1), "InvalidAddr", "Invalid address",
     "BinaryData::VerifyAccess", "Address exceeds binary image boundries, 20"},
    {"address far beyond", Raw(0xFFFFFFFF, 0), Raw(0, 1), "InvalidAddr", "Invalid address",
     "BinaryData::VerifyAccess", "Address exceeds binary image boundries, 20"},
    {"zero size", Raw(0, 0), Raw(0, 0), "InvalidSize", "Invalid size", "BinaryData::GetData",
     "Invalid size 0"},
    {"address tested before size", Raw(0x20, 0), Raw(0, 0), "InvalidAddr", "Invalid address",
     "BinaryData::VerifyAccess", "Address exceeds binary image boundries, 20"},
    // Sizes whose end would wrap around 32 bits are refused, not taken as small.
    {"huge byte size", Raw(0x10, 0), Raw(0xFFFFFFF0, 0), "DataOverrun", "Data overrun",
     "BinaryData::VerifyAccess", "Access exceeded past end of binary image (20)"},
    {"largest size", Raw(1, 0), Raw(0xFFFFFFFF, 7), "DataOverrun", "Data overrun",
     "BinaryData::VerifyAccess", "Access exceeded past end of binary image (20)"},
    {"huge raw bit part of the address", Raw(0x10, 0xFFFFFF80), Raw(0, 8), "DataOverrun",
     "Data overrun", "BinaryData::VerifyAccess", "Access exceeded past end of binary image (20)"},
    {"huge raw bit part of the size", Raw(0x10, 0), Raw(0, 0xFFFFFFF8), "DataOverrun",
     "Data overrun", "BinaryData::VerifyAccess", "Access exceeded past end of binary image (20)"},
};

TEST_F(BinaryDataAccess, EveryFieldOperationChecksBoundsFirst)
{
    using Op = std::function<void(BinaryData&, const BitAddress&, const BitAddress&)>;
    // Each operation is wrapped to one signature so that every bounds case runs through all six.
    const std::pair<const char*, Op> operations[] = {
        {"VerifyAccess", [](BinaryData& d, auto& a, auto& s) { d.VerifyAccess(a, s); }},
        {"GetDWORD", [](BinaryData& d, auto& a, auto& s) { (void)d.GetDWORD(a, s); }},
        {"SetDWORD", [](BinaryData& d, auto& a, auto& s) { d.SetDWORD(a, s, 0); }},
        {"GetData", [](BinaryData& d, auto& a, auto& s) { (void)d.GetData(a, s); }},
        {"GetString", [](BinaryData& d, auto& a, auto& s) { (void)d.GetString(a, s); }},
        {"SetString", [](BinaryData& d, auto& a, auto& s) { d.SetString(a, s, ""); }},
    };
    for (const BoundsCase& c : boundsCases) {
        for (const auto& [opName, op] : operations) {
            // Fields of more than 32 bits are a size error for the number operations.
            bool wide = c.size.TotalBits() > 32 && std::string(c.kind) == "none";
            if (wide && std::string(opName).find("DWORD") != std::string::npos)
                continue;
            // A field without whole bytes takes no text at all.
            bool noBytes = c.size.byte == 0 && std::string(c.kind) == "none";
            if (noBytes && std::string(opName) == "SetString")
                continue;
            // SetUp runs again so each pair starts from the original bytes, even after a
            // successful SetDWORD or SetString wrote into them.
            SetUp();
            Raised r = RaisedBy([&] { op(image, c.address, c.size); });
            SCOPED_TRACE(std::string(c.what) + " / " + opName);
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.name, c.name);
            EXPECT_EQ(r.source, c.source);
            EXPECT_EQ(r.description, c.description);
            // Only failures must leave the image as it was; successful writes may change it.
            if (r.kind != "none") {
                EXPECT_TRUE(Unchanged());
            }
        }
    }
}

TEST_F(BinaryDataAccess, SetDataChecksBoundsFirst)
{
    std::vector<std::uint8_t> data(8, 0xEE);
    // Four bytes and one bit from 0x1C end one bit past 0x20, so SetData refuses before copying
    // any of the eight bytes.
    Raised r = RaisedBy([&] { image.SetData(Raw(0x1C, 0), Raw(4, 1), data.data()); });
    EXPECT_EQ(r.kind, "DataOverrun");
    EXPECT_TRUE(Unchanged());
}

TEST_F(BinaryDataAccess, MoreThan32BitsIsASizeErrorAfterTheBoundsTest)
{
    // 33 bits from 0 lie inside the image, so the bounds test passes and the size test fails.
    Raised get = RaisedBy([&] { (void)image.GetDWORD(Raw(0, 0), Raw(4, 1)); });
    EXPECT_EQ(get.kind, "InvalidSize");
    EXPECT_EQ(get.source, "BinaryData::GetDWORD");
    EXPECT_EQ(get.description, "Invalid size 33");

    Raised set = RaisedBy([&] { image.SetDWORD(Raw(0, 0), Raw(0, 33), 1); });
    EXPECT_EQ(set.kind, "InvalidSize");
    EXPECT_EQ(set.source, "BinaryData::SetDWORD");
    EXPECT_EQ(set.description, "Invalid size 33");
    EXPECT_TRUE(Unchanged());

    // From 0x1E, 33 bits end at bit 273, past 256, so the bounds error comes before the size
    // error.
    Raised outside = RaisedBy([&] { (void)image.GetDWORD(Raw(0x1E, 0), Raw(4, 1)); });
    EXPECT_EQ(outside.kind, "DataOverrun");
}

TEST_F(BinaryDataAccess, ErrorKindsCopyTheirTexts)
{
    Raised r = RaisedBy([&] {
        try {
            image.VerifyAccess(Raw(0x20, 0), Raw(1, 0));
        } catch (const Except_InvalidAddr& e) {
            // Throwing a copy checks that the error's texts survive copying, not only the original
            // object.
            Except_InvalidAddr copy = e;
            throw copy;
        }
    });
    EXPECT_EQ(r.kind, "InvalidAddr");
    EXPECT_EQ(r.description, "Address exceeds binary image boundries, 20");
}

TEST(BinaryDataEmpty, RefusesEveryField)
{
    BinaryData empty;
    EXPECT_EQ(empty.GetSize(), 0u);
    // An empty image has no valid address, so even address 0 is refused, with 0 as the size in the
    // message.
    EXPECT_EQ(RaisedBy([&] { (void)empty.GetDWORD(Raw(0, 0), Raw(1, 0)); }).description,
              "Address exceeds binary image boundries, 0");
    // FindText reports not found as 0xFFFFFFFF in the byte part.
    EXPECT_EQ(empty.FindText("A", Raw(0, 0)).byte, 0xFFFFFFFFu);
}

TEST(BinaryDataAttach, NeedsTheSpareBytes)
{
    BinaryData data;
    // Attach needs bytes beyond the given size: 2 spare bytes are refused, while 10 are accepted.
    EXPECT_EQ(RaisedBy([&] { data.Attach(std::vector<std::uint8_t>(12), 10); }).kind, "Base");
    EXPECT_EQ(RaisedBy([&] { data.Attach(std::vector<std::uint8_t>(20, 0), 10); }).kind, "none");
    EXPECT_EQ(data.GetSize(), 10u);
    // The size is the given 10, not the vector's 20, and the bytes read back as the zeros passed
    // in.
    EXPECT_EQ(data.GetDWORD(Raw(8, 0), Raw(2, 0)), 0u);
}

} // namespace
