/*
 * Tests load_bitmap_rgb565, which draws a bitmap file as 5:6:5 pixels into simulated graphics
 * memory at a given pitch, without passing the end of a window. The fixture fills 4 KB at 0xB00000
 * above the aperture base with 0x5A, so any word the loader leaves alone reads 0x5A5A. load writes
 * the bytes to a file and calls the loader. expect_picture checks every drawn pixel against the
 * test picture, and checks that the rest of each row is untouched. The suites cover accepted
 * headers, refused headers, files cut short, window limits and the program's own bitmaps.
 */
#include "BitmapFiles.h"
#include "RenderFixture.h"

#include "diagnostics/checks/BitmapLoader.h"
#include "host/dos/Memory.h"

namespace {

// A pitch of 16 bytes holds 8 pixels a row.
constexpr std::uint32_t PITCH = 16;
constexpr std::uint32_t WINDOW = 0x100000;
constexpr std::uint16_t UNTOUCHED = 0x5A5A;

std::uint16_t rgb565(std::uint32_t colour)
{
    // For pixel (0, 0), colour 0x2010F8 gives red 4, green 4 and blue 31, so the result is 0x209F.
    return static_cast<std::uint16_t>(((colour >> 19) & 0x1F) << 11 | ((colour >> 10) & 0x3F) << 5 |
                                      ((colour >> 3) & 0x1F));
}

class BitmapLoader : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        start();
        destination_ = g_cmmgr().ApertureBase() + 0xB00000;
        // The fill makes every word that is not written read 0x5A5A.
        dos::fill_linear(destination_, 0x5A, 0x1000);
    }

    int load(const std::vector<std::uint8_t>& bytes, std::uint32_t pitch = PITCH, std::uint32_t window = WINDOW)
    {
        const auto path = folder_ / "PICTURE.BMP";
        write_file(path, bytes);
        return load_bitmap_rgb565(path.string().c_str(), destination_, pitch, window);
    }

    std::uint16_t pixel(std::uint32_t x, std::uint32_t y, std::uint32_t pitch = PITCH)
    {
        return dos::peek16(destination_ + y * pitch + 2 * x);
    }

    void expect_picture(std::uint32_t width, std::uint32_t rows, std::uint32_t pitch = PITCH)
    {
        for (std::uint32_t y = 0; y < rows; ++y) {
            for (std::uint32_t x = 0; x < width; ++x)
                EXPECT_EQ(pixel(x, y, pitch), rgb565(test_picture_colour(x, y))) << x << "," << y;
            // Nothing between the row's end and the next row.
            for (std::uint32_t x = width; x < pitch / 2; ++x)
                EXPECT_EQ(pixel(x, y, pitch), UNTOUCHED) << x << "," << y;
        }
    }

    void expect_untouched()
    {
        // ASSERT stops at the first changed word instead of reporting all 2048.
        for (std::uint32_t at = 0; at < 0x1000; at += 2)
            ASSERT_EQ(dos::peek16(destination_ + at), UNTOUCHED) << at;
    }

    std::uint32_t destination_ = 0;
};

struct drawn_case {
    const char* name;
    bitmap_spec spec;
};

class BitmapDrawn : public BitmapLoader, public ::testing::WithParamInterface<drawn_case> {};

TEST_P(BitmapDrawn, TopRowFirstAtTheDestination)
{
    const bitmap_spec spec = GetParam().spec;
    ASSERT_EQ(load(bitmap_bytes(spec)), 1);
    // A negative height still draws abs(height) rows, top row first.
    expect_picture(static_cast<std::uint32_t>(spec.width), static_cast<std::uint32_t>(std::abs(spec.height)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BitmapDrawn,
    ::testing::Values(drawn_case{"ThreeWideWithThreePaddingBytes", {3, 2}},
                      drawn_case{"FourWideWithoutPadding", {4, 3}},
                      drawn_case{"OneWide", {1, 4}},
                      drawn_case{"TopDown", {3, -3}},
                      drawn_case{"CoreHeader", {2, 2, 24, 1, 0, 12}},
                      drawn_case{"NoPlanesCounted", {3, 2, 24, 0}},
                      drawn_case{"RowsExactlyThePitch", {8, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct refused_case {
    const char* name;
    bitmap_spec spec;
};

class BitmapRefused : public BitmapLoader, public ::testing::WithParamInterface<refused_case> {};

TEST_P(BitmapRefused, NothingIsWritten)
{
    EXPECT_EQ(load(bitmap_bytes(GetParam().spec)), 0);
    expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BitmapRefused,
    ::testing::Values(refused_case{"ThirtyTwoBitsPerPixel", {3, 2, 32}},
                      refused_case{"EightBitsPerPixel", {3, 2, 8}},
                      refused_case{"RunLengthCompressed", {3, 2, 24, 1, 1}},
                      refused_case{"UnknownCompression", {3, 2, 24, 1, 5}},
                      refused_case{"TwoPlanes", {3, 2, 24, 2}},
                      refused_case{"ZeroWidth", {0, 2}},
                      refused_case{"NegativeWidth", {-3, 2}},
                      refused_case{"ZeroHeight", {3, 0}},
                      refused_case{"WiderThanThePitch", {9, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapLoader, ShortFilesAreRefusedWhereverTheyEnd)
{
    const std::vector<std::uint8_t> whole = bitmap_bytes({3, 4});
    // In the file header, in the information header, in the first row, in the last row.
    for (std::size_t length : {std::size_t{1}, std::size_t{10}, std::size_t{20}, std::size_t{40},
                               std::size_t{54}, std::size_t{60}, whole.size() - 4}) {
        std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(load(part), 0) << length;
        expect_untouched();
    }
}

TEST_F(BitmapLoader, LastRowWithoutItsPaddingIsDrawn)
{
    std::vector<std::uint8_t> bytes = bitmap_bytes({3, 2});
    // This drops exactly the 3 padding bytes of the last row (9 data bytes in a 12-byte stride).
    // The picture still loads.
    bytes.resize(bytes.size() - 3);
    ASSERT_EQ(load(bytes), 1);
    expect_picture(3, 2);
}

TEST_F(BitmapLoader, PictureMustEndInsideTheWindow)
{
    // Four rows of 6 bytes at a pitch of 16: the last row ends at byte 54.
    EXPECT_EQ(load(bitmap_bytes({3, 4}), PITCH, 53), 0);
    expect_untouched();
    // A picture that ends exactly at the window's size is accepted.
    EXPECT_EQ(load(bitmap_bytes({3, 4}), PITCH, 54), 1);
    expect_picture(3, 4);
}

TEST_F(BitmapLoader, HugeHeightIsRefusedWithoutOverflow)
{
    std::vector<std::uint8_t> bytes = bitmap_bytes({3, 2});
    // Height -2^31: its size does not fit 32 bits.
    bytes[22] = 0;
    bytes[23] = 0;
    bytes[24] = 0;
    bytes[25] = 0x80;
    // An all-ones window leaves only the size of the height to refuse the picture.
    EXPECT_EQ(load(bytes, PITCH, 0xFFFFFFFF), 0);
    expect_untouched();
}

TEST_F(BitmapLoader, OtherFilesAreRefused)
{
    std::vector<std::uint8_t> bytes = bitmap_bytes({3, 2});
    bytes[0] = 'X';
    EXPECT_EQ(load(bytes), 0);
    // A missing file and a null path are both refused, and nothing is written.
    EXPECT_EQ(load_bitmap_rgb565((folder_ / "ABSENT.BMP").string().c_str(), destination_, PITCH, WINDOW), 0);
    EXPECT_EQ(load_bitmap_rgb565(nullptr, destination_, PITCH, WINDOW), 0);
    expect_untouched();
}

TEST_F(BitmapLoader, ColourSpaceFieldsOfALongerHeaderRefuseThePicture)
{
    // A 64-byte header whose colour-encoding field (at header offset 56) is set.
    bitmap_spec spec{3, 2};
    spec.header_size = 64;
    std::vector<std::uint8_t> bytes = bitmap_bytes(spec);
    // bitmap_bytes pads the longer header with zeros, and in that form the picture loads.
    ASSERT_EQ(load(bytes), 1);
    bytes[14 + 56] = 1;
    EXPECT_EQ(load(bytes), 0);
}

} // namespace

namespace {

struct shipped_case {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
};

class ShippedBitmaps : public BitmapLoader, public ::testing::WithParamInterface<shipped_case> {};

// The program's own pictures load at the sizes of the cells they fill.
TEST_P(ShippedBitmaps, LoadAtTheirCellSizes)
{
    const shipped_case c = GetParam();
    // KIT_SOURCE_DIR points at the source tree that holds the program's bitmaps.
    const std::string path = std::string(KIT_SOURCE_DIR) + "/diagnostics/bitmaps/" + c.name;
    constexpr std::uint32_t pitch = 640;
    // The fill covers 64 rows of 640 bytes, more than the 48 rows of the larger picture.
    dos::fill_linear(destination_, 0x5A, pitch * 64);
    ASSERT_EQ(load_bitmap_rgb565(path.c_str(), destination_, pitch, WINDOW), 1);
    // The last pixel is drawn, while the pixel just right of the width and the one just below the
    // height stay untouched, which pins down both sizes.
    EXPECT_NE(pixel(c.width - 1, c.height - 1, pitch), UNTOUCHED);
    EXPECT_EQ(pixel(c.width, 0, pitch), UNTOUCHED);
    EXPECT_EQ(pixel(0, c.height, pitch), UNTOUCHED);
}

INSTANTIATE_TEST_SUITE_P(Cells, ShippedBitmaps,
                         ::testing::Values(shipped_case{"T5KCHIPS.BMP", 40, 30}, shipped_case{"T5KCHIPL.BMP", 64, 48}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 8); });

} // namespace
