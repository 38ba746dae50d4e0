// Writing settings files: CR LF line ends, into place only on Commit, nothing when the file
// cannot be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "imageeditor/document/SettingsFileWriter.h"

namespace {

class SettingsFileWriterTest : public ::testing::Test {
protected:
    // Named per process and per test, so tests never see each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zul-ssf-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (folder / "vga.ssf").string();

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts every entry, so a temporary file left beside the target shows up.
    std::size_t FilesInFolder() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                         std::filesystem::directory_iterator()));
    }
};

TEST_F(SettingsFileWriterTest, CommitWritesCrLfLinesIntoPlace)
{
    std::ofstream(path) << "old";
    SettingsFileWriter writer(path);
    ASSERT_TRUE(writer.IsOpen());
    // Each LF becomes CR LF, while the backslash and t stay two plain characters.
    writer.Stream() << "\nPAGE Panel\n$PanelType 03\nSTRING $Banner Panel\\tA\n";
    EXPECT_EQ(Read(path), "old") << "the target is untouched until the commit";
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(Read(path), "\r\nPAGE Panel\r\n$PanelType 03\r\nSTRING $Banner Panel\\tA\r\n");
    // One file after the commit: nothing temporary remains beside the target.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SettingsFileWriterTest, WithoutCommitNothingIsLeft)
{
    {
        // Destroyed without Commit: neither the target nor any other file is left.
        SettingsFileWriter writer(path);
        writer.Stream() << "PAGE Panel\n";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(SettingsFileWriterTest, AFileThatCannotBeMadeFailsTheStream)
{
    // The parent folder is missing, so the stream starts in a failed state and Commit reports
    // false without creating anything.
    SettingsFileWriter writer((folder / "no-such-folder" / "vga.ssf").string());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Stream());
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(FilesInFolder(), 0u);
}

} // namespace
