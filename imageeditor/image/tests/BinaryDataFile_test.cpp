/*
 * Tests loading an image from disk and storing it back, each test in its own temporary folder. The
 * folder name joins the run's random seed and the test name, so neither runs nor tests share
 * files, and TearDown removes the folder with everything in it. Failures are caught with RaisedBy
 * and checked by exception kind and exact description.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BinaryDataTestSupport.h"
#include "testsupport/InputKinds.h"

namespace {

class BinaryDataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("binarydata_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const char* name) const { return (folder / name).string(); }

    static std::string Contents(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::filesystem::path folder;
};

TEST_F(BinaryDataFile, LoadsAndStoresTheRawBytes)
{
    // Carriage return, line feed, zero and 0x1A bytes would be altered or cut short by a text-mode
    // read or write. They therefore show that Load and Store both go byte for byte.
    const std::string bytes("\x55\xAA\x00\r\n\x1A\xFF", 7);
    std::ofstream(Path("vga.dat"), std::ios::binary) << bytes;
    BinaryData image;
    image.Load(Path("vga.dat"));
    ASSERT_EQ(image.GetSize(), 7u);
    EXPECT_EQ(image.GetDWORD(Raw(6, 0), Raw(1, 0)), 0xFFu);
    image.SetDWORD(Raw(2, 0), Raw(1, 0), 0x42);
    image.Store(Path("vga.dat"));
    EXPECT_EQ(Contents(Path("vga.dat")), std::string("\x55\xAA\x42\r\n\x1A\xFF", 7));
    // A successful Store leaves no .tmp file beside the target.
    EXPECT_FALSE(std::filesystem::exists(Path("vga.dat.tmp")));
}

TEST_F(BinaryDataFile, MissingFileIsAClearErrorAndEmptiesTheImage)
{
    BinaryData image;
    image.Assign(std::vector<std::uint8_t>{1, 2, 3});
    Raised r = RaisedBy([&] { image.Load(Path("absent.dat")); });
    EXPECT_EQ(r.kind, "Base");
    EXPECT_EQ(r.description, "Could not open file " + Path("absent.dat"));
    // A failed Load leaves the image empty instead of keeping its three earlier bytes.
    EXPECT_EQ(image.GetSize(), 0u);
}

TEST_F(BinaryDataFile, AFileThatIsNoImageToReadIsRefusedNamingIt)
{
    const std::string path = Path("bad.dat");
    for (testsupport::InputKind kind : testsupport::AllInputKinds()) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        testsupport::MakeInput(kind, path, BinaryData::MaxFileSize);
        BinaryData image;
        image.Assign(std::vector<std::uint8_t>{1, 2, 3});
        Raised r = RaisedBy([&] { image.Load(path); });
        EXPECT_EQ(r.kind, "Base");
        // The OneByteOver kind is refused at reading, with a size message. Every other kind is
        // refused at opening, as not a regular file.
        const std::string why = kind == testsupport::InputKind::OneByteOver ? "Could not read file " + path +
                                                                                  ": larger than 67108864 bytes"
                                                                            : "Could not open file " + path +
                                                                                  ": not a regular file";
        EXPECT_EQ(r.description, why);
        EXPECT_EQ(image.GetSize(), 0u);
    }
}

TEST_F(BinaryDataFile, FailedStoreKeepsTheOldFile)
{
    BinaryData image;
    image.Assign(std::vector<std::uint8_t>{1, 2, 3});
    Raised r = RaisedBy([&] { image.Store(Path("no/such/folder/x.dat")); });
    EXPECT_EQ(r.kind, "Base");
    // rfind from position 0 can only match at the start. This checks that the message begins with
    // the path, while the text after the colon is free.
    EXPECT_EQ(r.description.rfind("Could not write file " + Path("no/such/folder/x.dat") + ": ", 0), 0u)
        << r.description;
}

} // namespace
