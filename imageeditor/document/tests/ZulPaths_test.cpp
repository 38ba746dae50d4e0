/*
 * Checks the path helpers on both backslash and slash paths, and the link file that ties an image
 * to its script. Link files are written to and read from a folder made fresh for each test and
 * removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "imageeditor/document/LinkFile.h"
#include "imageeditor/document/ZulPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(ZulPaths, FileNameAndExtension)
{
    EXPECT_EQ(FindFileName("C:\\data\\vga.dat"), "vga.dat");
    EXPECT_EQ(FindFileName("/tmp/x/vga.dat"), "vga.dat");
    EXPECT_EQ(FindFileName("vga.dat"), "vga.dat");
    EXPECT_EQ(FindExtension("C:\\data\\vga.dat"), "dat");
    // The only dot is in a folder name, so the file name has no extension and the result is
    // nullopt.
    EXPECT_EQ(FindExtension("C:\\da.ta\\vga"), std::nullopt);
    // A trailing dot gives an empty extension, which is different from having no extension at all.
    EXPECT_EQ(FindExtension("vga."), "");
}

TEST(ZulPaths, SetExtensionReplacesOrAppends)
{
    struct Case {
        const char* path;
        const char* result;
    } cases[] = {
        {"C:\\data\\vga.dat", "C:\\data\\vga.ztf"},
        {"C:\\data\\vga", "C:\\data\\vga.ztf"},
        {"C:\\da.ta\\vga", "C:\\da.ta\\vga.ztf"},
        {"a.bin2", "a.ztf"},
        {"vga.", "vga.ztf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetExtension(c.path, "ztf"), c.result) << c.path;
}

TEST(ZulPaths, StripFileName)
{
    std::string path = "C:\\data\\last.dat";
    // StripFileName cuts the path at its last separator and returns false, leaving the string as
    // it was, when there is no separator.
    EXPECT_TRUE(StripFileName(path));
    EXPECT_EQ(path, "C:\\data");
    std::string bare = "last.dat";
    EXPECT_FALSE(StripFileName(bare));
    EXPECT_EQ(bare, "last.dat");
}

class LinkFileTest : public ::testing::Test {
protected:
    // The process id and the test name keep this folder apart from other tests and from runs
    // happening at the same time.
    fs::path folder = fs::temp_directory_path() /
                      ("zul-link-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(LinkFileTest, HoldsTheScriptPathAndOneZeroByte)
{
    const std::string image = (folder / "vga.dat").string();
    ASSERT_TRUE(WriteLinkFile(image, "/scripts/vga.zsf"));
    const std::string link = LinkFilePath(image);
    EXPECT_EQ(link, (folder / "vga.ztf").string());
    std::ifstream in(link, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file holds exactly 17 bytes: the 16 characters of the script path and one terminating
    // zero byte.
    EXPECT_EQ(content, std::string("/scripts/vga.zsf\0", 17));
    EXPECT_EQ(ReadLinkFile(link), "/scripts/vga.zsf");
    EXPECT_TRUE(FileExists(link));
    EXPECT_FALSE(FileExists(folder.string()));
}

TEST_F(LinkFileTest, ReadsOnlyTheFirst260Bytes)
{
    const std::string link = (folder / "long.ztf").string();
    std::ofstream(link, std::ios::binary) << std::string(300, 'x');
    // A 300-byte file with no zero byte reads back as its first 260 bytes, and a missing file
    // reads back as nullopt.
    EXPECT_EQ(ReadLinkFile(link), std::string(260, 'x'));
    EXPECT_EQ(ReadLinkFile((folder / "none.ztf").string()), std::nullopt);
}

TEST_F(LinkFileTest, AnUnwritableFolderFails)
{
    // The folder "no" is never created, so the link file beside the image cannot be written.
    EXPECT_FALSE(WriteLinkFile((folder / "no" / "vga.dat").string(), "s.zsf"));
}

} // namespace
