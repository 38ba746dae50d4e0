/*
 * Tests ImageChecksum, which is given an image and a script range (Image, Thru and At). In Analyze
 * it decides whether to use a table found by its "$VBT" signature, possibly reached from a 55 AA
 * header, or the range as given. It then computes or writes the checksum byte. MakeImage's layouts
 * put a table at 0x80 with length 0x40, optionally with a header at 0 pointing to it. The mode
 * numbers 0, 1 and 2 in the table are the ones the later tests call TableAlone, TableInRom and
 * ScriptRange.
 */
#include "imageeditor/image/ImageChecksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "BinaryDataTestSupport.h"
#include "base/ByteOrder.h"

namespace {

constexpr std::uint32_t Size = 0x200;
constexpr std::uint32_t Last = Size - 1;
constexpr std::uint32_t TableAt = 0x80;
constexpr std::uint32_t TableLength = 0x40;

enum class Layout { RomWithTable, TableAlone, Neither, StrayTableBeforeRomTable };

std::vector<std::uint8_t> MakeImage(Layout layout)
{
    std::vector<std::uint8_t> b(Size);
    // The varied fill keeps the table's byte sum from being zero before Fix, as
    // TableAloneSumsToZero asserts.
    for (std::uint32_t i = 0; i < Size; ++i)
        b[i] = std::uint8_t(i * 7 + 3);
    // Writes the signature, then a 16-bit little-endian length 0x18 bytes into the table.
    auto putTable = [&b](std::uint32_t at, std::uint32_t length) {
        std::memcpy(&b[at], "$VBT", 4);
        WriteLe16(b, at + 0x18, std::uint16_t(length));
    };
    if (layout != Layout::Neither)
        putTable(TableAt, TableLength);
    // The header is 55 AA at byte 0, followed by the table offset as a 16-bit little-endian word
    // at 0x1A.
    if (layout == Layout::RomWithTable || layout == Layout::StrayTableBeforeRomTable) {
        b[0] = 0x55;
        b[1] = 0xAA;
        b[0x1A] = std::uint8_t(TableAt);
        b[0x1B] = 0;
    }
    // This stray table at 0x30 comes earlier in the image than the table the header points to.
    if (layout == Layout::StrayTableBeforeRomTable)
        putTable(0x30, 0x10);
    return b;
}

std::uint8_t SumOf(const BinaryData& image, std::uint32_t begin, std::uint32_t end)
{
    // Sums the bytes over [begin, end); the cast reduces the total modulo 256.
    auto bytes = image.Bytes().subspan(begin, end - begin);
    return std::uint8_t(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

struct AnalyzeCase {
    const char* what;
    Layout layout;
    std::uint32_t image, thru, at;
    // Tells how the script wrote the range. When absent, values equal to Last are taken as EOF.
    std::optional<ImageChecksum::EofFlags> eof;
    int mode;
    std::uint32_t expectImage, expectThru, expectAt;
    bool tableFound, romFound;
};

const AnalyzeCase analyzeCases[] = {
    {"EOF range, ROM with table", Layout::RomWithTable, Last, Last, Last, {}, 1, TableAt,
     TableAt + TableLength, TableAt + 0x1A, true, true},
    {"EOF range, table alone", Layout::TableAlone, Last, Last, Last, {}, 0, TableAt,
     TableAt + TableLength, TableAt + 0x1A, true, false},
    {"EOF range, neither", Layout::Neither, Last, Last, Last, {}, 2, 0, Last, Last, false, false},
    {"EOF range with an explicit At", Layout::TableAlone, Last, Last, 0x10, {}, 0, TableAt,
     TableAt + TableLength, 0x10, true, false},
    {"script range over a table", Layout::RomWithTable, 0x10, 0x20, 0x1F, {}, 2, 0x10, 0x20, 0x1F,
     true, true},
    {"script range, neither", Layout::Neither, 0, Last, Last, {}, 2, 0, Last, Last, false, false},
    // The ROM's own table, although another "$VBT" comes first in the image.
    {"ROM table after a stray table", Layout::StrayTableBeforeRomTable, Last, Last, Last, {}, 1,
     TableAt, TableAt + TableLength, TableAt + 0x1A, true, true},
    {"stray table alone is the first", Layout::TableAlone, Last, Last, Last, {}, 0, TableAt,
     TableAt + TableLength, TableAt + 0x1A, true, false},
    // With the way the script wrote its range known, that decides, not the values.
    {"EOF written, other values", Layout::TableAlone, 5, 9, 7,
     ImageChecksum::EofFlags{true, false}, 0, TableAt, TableAt + TableLength, 7, true, false},
    {"values of EOF, written as numbers", Layout::TableAlone, Last, Last, Last,
     ImageChecksum::EofFlags{false, false}, 2, Last, Last, Last, true, false},
};

TEST(ImageChecksumAnalyze, ChoosesRangeAndMode)
{
    for (const AnalyzeCase& c : analyzeCases) {
        SCOPED_TRACE(c.what);
        BinaryData image;
        image.Assign(MakeImage(c.layout));
        ImageChecksum checksum(image);
        checksum.SetRange(c.image, c.thru, c.at, c.eof);
        checksum.Analyze("vga.dat");
        EXPECT_EQ(checksum.GetMode(), c.mode);
        EXPECT_EQ(checksum.GetImage(), c.expectImage);
        EXPECT_EQ(checksum.GetThru(), c.expectThru);
        EXPECT_EQ(checksum.GetAt(), c.expectAt);
        EXPECT_EQ(checksum.IsTableFound(), c.tableFound);
        EXPECT_EQ(checksum.IsRomFound(), c.romFound);
    }
}

TEST(ImageChecksumFix, TableAloneSumsToZero)
{
    BinaryData image;
    image.Assign(MakeImage(Layout::TableAlone));
    ImageChecksum checksum(image);
    checksum.SetRange(Last, Last, Last);
    checksum.Analyze("");
    ASSERT_NE(SumOf(image, TableAt, TableAt + TableLength), 0);
    checksum.Fix();
    EXPECT_EQ(SumOf(image, TableAt, TableAt + TableLength), 0);
}

TEST(ImageChecksumFix, TableInRomKeepsTableAndRomSums)
{
    BinaryData image;
    image.Assign(MakeImage(Layout::RomWithTable));
    ImageChecksum checksum(image);
    checksum.SetRange(Last, Last, Last);
    checksum.Analyze("");
    ASSERT_EQ(checksum.GetMode(), ImageChecksum::TableInRom);
    const std::uint8_t tableSum = SumOf(image, TableAt, TableAt + TableLength);
    const std::uint8_t romSum = SumOf(image, 0, Size);
    ASSERT_NE(tableSum, 0);
    // Changes two bytes inside the table. After Fix, both the table's sum and the whole image's
    // sum must equal their earlier values.
    image.SetDWORD(Raw(TableAt + 0x20, 0), Raw(2, 0), 0x1234);
    checksum.Fix();
    EXPECT_EQ(SumOf(image, TableAt, TableAt + TableLength), tableSum);
    EXPECT_EQ(SumOf(image, 0, Size), romSum);
}

TEST(ImageChecksumFix, WholeImageSumsToZero)
{
    for (Layout layout : {Layout::Neither, Layout::TableAlone}) {
        BinaryData image;
        image.Assign(MakeImage(layout));
        ImageChecksum checksum(image);
        checksum.SetRange(0, Last, Last);
        checksum.Analyze("");
        checksum.Fix();
        EXPECT_EQ(SumOf(image, 0, Size), 0);
    }
    BinaryData image;
    image.Assign(MakeImage(Layout::Neither));
    ImageChecksum checksum(image);
    // All three values Last with no table fall back to Image 0. The whole image must then sum to
    // zero, with the last byte as the checksum byte.
    checksum.SetRange(Last, Last, Last);
    checksum.Analyze("");
    checksum.Fix();
    EXPECT_EQ(SumOf(image, 0, Size), 0) << "EOF for all three without a table";
}

TEST(ImageChecksumFix, EmptyRangeWritesFF)
{
    BinaryData image;
    image.Assign(MakeImage(Layout::Neither));
    ImageChecksum checksum(image);
    // An empty range, begin equal to end, writes 0xFF, not the 0 a negated empty sum would give.
    checksum.SetRange(0x40, 0x40, 0x10);
    checksum.Analyze("");
    checksum.Fix();
    EXPECT_EQ(image.Bytes()[0x10], 0xFF);
}

TEST(ImageChecksumFix, AtOutsideTheRangeMakesRangeAndByteSumToZero)
{
    BinaryData image;
    image.Assign(MakeImage(Layout::Neither));
    ImageChecksum checksum(image);
    // A checksum byte outside the range still counts: the range sum plus that byte must come to
    // zero.
    checksum.SetRange(0x20, 0x60, 0x100);
    checksum.Analyze("");
    checksum.Fix();
    EXPECT_EQ(std::uint8_t(SumOf(image, 0x20, 0x60) + image.Bytes()[0x100]), 0);
}

TEST(ImageChecksumCompute, CountsTheChecksumByteAsZeroUnlessKept)
{
    BinaryData image;
    image.Assign(std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0x40});
    ImageChecksum checksum(image);
    // With keep false, byte 3 counts as zero, so 0x10+0x20+0x30 = 0x60 gives 0xA0. Keeping it
    // makes the sum 0xA0 and the result 0x60. End is exclusive and is cut to the image, an empty
    // range gives 0xFF, and Compute never writes. At 4 lies past the last byte.
    EXPECT_EQ(checksum.Compute(0, 4, 3, false), std::uint8_t(0 - 0x60));
    EXPECT_EQ(checksum.Compute(0, 4, 3, true), std::uint8_t(0 - 0xA0));
    EXPECT_EQ(checksum.Compute(0, 99, 3, true), std::uint8_t(0 - 0xA0)) << "end cut to the image";
    EXPECT_EQ(checksum.Compute(2, 2, 3, false), 0xFF);
    EXPECT_EQ(checksum.Compute(3, 1, 0, false), 0xFF);
    EXPECT_EQ(image.Bytes()[3], 0x40);
    EXPECT_EQ(RaisedBy([&] { (void)checksum.Compute(0, 4, 4, false); }).kind, "InvalidAddr");
}

TEST(ImageChecksumScan, TableLengthPastTheEndEndsAtTheImage)
{
    std::vector<std::uint8_t> bytes = MakeImage(Layout::TableAlone);
    // A length of 0xFFFF runs past the 0x200-byte image, so Thru is cut to 0x200, one past the
    // last byte.
    bytes[TableAt + 0x18] = 0xFF;
    bytes[TableAt + 0x19] = 0xFF;
    BinaryData image;
    image.Assign(bytes);
    ImageChecksum checksum(image);
    checksum.SetRange(Last, Last, Last);
    checksum.Analyze("");
    EXPECT_EQ(checksum.GetMode(), ImageChecksum::TableAlone);
    EXPECT_EQ(checksum.GetThru(), Size);
}

TEST(ImageChecksumScan, CandidatesThatDoNotFitAreSkipped)
{
    struct Case {
        std::uint32_t size;
        std::uint32_t romAt;   // 55 AA here when below size
        std::uint32_t tableAt; // "$VBT" here when below size
    };
    // In 0x40 bytes, a table at 0x27 has its length word at 0x3F..0x40, and a header at 0x25 has
    // its table word there too; each is one byte out. At 0x3C and 0x3E, only the signature or the
    // header bytes fit. The 3-byte image holds a bare header, and the last image has no bytes.
    const Case cases[] = {
        {0x40, 0x40 - 0x1B, 0x40 - 0x19},
        {0x40, 0x40 - 0x2, 0x40 - 0x4},
        {3, 0, 99},
        {0, 99, 99},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.size, 0);
        if (c.romAt + 2 <= c.size) {
            bytes[c.romAt] = 0x55;
            bytes[c.romAt + 1] = 0xAA;
        }
        if (c.tableAt + 4 <= c.size)
            std::memcpy(&bytes[c.tableAt], "$VBT", 4);
        BinaryData image;
        image.Assign(bytes);
        ImageChecksum checksum(image);
        // For size 0, c.size - 1 wraps to 0xFFFFFFFF.
        checksum.SetRange(c.size - 1, c.size - 1, c.size - 1);
        checksum.Analyze("");
        EXPECT_FALSE(checksum.IsRomFound()) << c.size;
        EXPECT_FALSE(checksum.IsTableFound()) << c.size;
        EXPECT_EQ(checksum.GetMode(), ImageChecksum::ScriptRange);
    }
}

TEST(ImageChecksumScan, CandidatesThatJustFitAreFound)
{
    // 0x40 bytes: "$VBT" at 0x26 is the last place where its length word (0x3E) still lies
    // inside, and a ROM header at 0x24 is the last one whose table word (also 0x3E) does;
    // that word, 2, is both the table's length and the header's offset of the table.
    struct Case {
        bool rom;
        int mode;
    };
    const Case cases[] = {{false, ImageChecksum::TableAlone}, {true, ImageChecksum::TableInRom}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(0x40, 0x24); // every byte starts the table signature
        bytes[0x25] = 0x55;                          // and a lone first byte of a header
        std::memcpy(&bytes[0x26], "$VBT", 4);
        bytes[0x3E] = 2;
        bytes[0x3F] = 0;
        if (c.rom) {
            bytes[0x24] = 0x55;
            bytes[0x25] = 0xAA;
        }
        BinaryData image;
        image.Assign(bytes);
        ImageChecksum checksum(image);
        checksum.SetRange(0x3F, 0x3F, 0x3F);
        checksum.Analyze("");
        EXPECT_EQ(checksum.IsRomFound(), c.rom);
        EXPECT_TRUE(checksum.IsTableFound());
        EXPECT_EQ(checksum.GetMode(), c.mode);
        // Image is the table at 0x26 and Thru is 0x26 + 2 = 0x28, whether or not the header is
        // present.
        EXPECT_EQ(checksum.GetImage(), 0x26u);
        EXPECT_EQ(checksum.GetThru(), 0x28u);
    }
}

TEST(ImageChecksumScan, RomHeaderMustLeadToATable)
{
    std::vector<std::uint8_t> bytes = MakeImage(Layout::RomWithTable);
    // No signature starts at 0x81, so the header is rejected. The scan still finds the table at
    // 0x80 on its own.
    bytes[0x1A] = 0x81; // points one byte past the table
    BinaryData image;
    image.Assign(bytes);
    ImageChecksum checksum(image);
    checksum.SetRange(Last, Last, Last);
    checksum.Analyze("");
    EXPECT_FALSE(checksum.IsRomFound());
    EXPECT_EQ(checksum.GetMode(), ImageChecksum::TableAlone);
}

} // namespace
