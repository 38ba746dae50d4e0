#include "base/OutputFile.h"

#include "testsupport/TemporaryFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Writes "new" through the opened stream and closes it; true when it opened.
bool WriteThrough(const OutputFileOpen& opened)
{
    if (!opened.Ok())
        return false;
    std::fputs("new", opened.file);
    return std::fclose(opened.file) == 0;
}

struct OutputCase {
    const char* what;
    std::function<std::string()> make; // makes the name in the current folder, returns it
    OutputFileMode mode;
    OutputFileStatus status;
    OutputPathKind kind;
    const char* after; // what the named file holds afterwards (null: not looked at)
};

TEST(OutputFile, OnlyRegularFilesAndHarmlessStreamsAreWritten)
{
    testsupport::CurrentTemporaryFolder folder("OutputFile");
    const std::vector<OutputCase> cases = {
        {"a new file", [] { return std::string("new.log"); }, OutputFileMode::Replace, OutputFileStatus::Ok,
         OutputPathKind::Missing, "new"},
        {"a file replaced", [] { WriteText("old.log", "old text"); return std::string("old.log"); },
         OutputFileMode::Replace, OutputFileStatus::Ok, OutputPathKind::Regular, "new"},
        {"a file appended to", [] { WriteText("records", "old "); return std::string("records"); },
         OutputFileMode::Append, OutputFileStatus::Ok, OutputPathKind::Regular, "old new"},
        {"a link to a file", [] { WriteText("target", "x"); ::symlink("target", "link"); return std::string("link"); },
         OutputFileMode::Replace, OutputFileStatus::Ok, OutputPathKind::Regular, "new"},
        {"/dev/null", [] { return std::string("/dev/null"); }, OutputFileMode::Replace, OutputFileStatus::Ok,
         OutputPathKind::Stream, nullptr},
        {"a link to /dev/null", [] { ::symlink("/dev/null", "null"); return std::string("null"); },
         OutputFileMode::Append, OutputFileStatus::Ok, OutputPathKind::Stream, nullptr},
        {"/dev/full", [] { return std::string("/dev/full"); }, OutputFileMode::Replace, OutputFileStatus::NotAllowed,
         OutputPathKind::Refused, nullptr},
        {"a link to /dev/zero", [] { ::symlink("/dev/zero", "zero"); return std::string("zero"); },
         OutputFileMode::Replace, OutputFileStatus::NotAllowed, OutputPathKind::Refused, nullptr},
        {"a FIFO", [] { ::mkfifo("fifo", 0600); return std::string("fifo"); }, OutputFileMode::Replace,
         OutputFileStatus::NotAllowed, OutputPathKind::Refused, nullptr},
        {"a folder", [] { ::mkdir("folder", 0700); return std::string("folder"); }, OutputFileMode::Append,
         OutputFileStatus::NotAllowed, OutputPathKind::Refused, nullptr},
        {"a folder that is not there", [] { return std::string("absent/x.log"); }, OutputFileMode::Replace,
         OutputFileStatus::CannotOpen, OutputPathKind::Missing, nullptr},
        {"a new capture", [] { return std::string("cmd_0000.bin"); }, OutputFileMode::CreateNew,
         OutputFileStatus::Ok, OutputPathKind::Missing, "new"},
        {"a capture name in use", [] { WriteText("cmd_0001.bin", "kept"); return std::string("cmd_0001.bin"); },
         OutputFileMode::CreateNew, OutputFileStatus::Exists, OutputPathKind::Regular, "kept"},
        {"a capture name that is a dangling link", [] { ::symlink("elsewhere", "cmd_0002.bin"); return std::string("cmd_0002.bin"); },
         OutputFileMode::CreateNew, OutputFileStatus::Exists, OutputPathKind::Missing, nullptr},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make();
        EXPECT_EQ(ClassifyOutputPath(path), c.kind);
        const OutputFileOpen opened = OpenOutputFile(path, c.mode);
        EXPECT_EQ(opened.status, c.status) << DescribeOutputFileStatus(path, opened.status, opened.errorNumber);
        EXPECT_EQ(opened.Ok(), opened.file != nullptr);
        EXPECT_EQ(WriteThrough(opened), c.status == OutputFileStatus::Ok);
        if (c.after) {
            EXPECT_EQ(Contents(path), c.after);
        }
    }
    EXPECT_FALSE(std::filesystem::exists("elsewhere")) << "nothing was created through the link";
}

TEST(OutputFile, ABlockDeviceIsRefusedWithoutBeingOpened)
{
    testsupport::CurrentTemporaryFolder folder("OutputFileBlock");
    const char* device = "/dev/loop0";
    struct stat info {};
    if (::stat(device, &info) != 0 || !S_ISBLK(info.st_mode))
        GTEST_SKIP() << "no block device " << device;
    ASSERT_EQ(::symlink(device, "disk"), 0);
    for (const char* path : {device, "disk"}) {
        EXPECT_EQ(ClassifyOutputPath(path), OutputPathKind::Refused) << path;
        for (const OutputFileMode mode : {OutputFileMode::Replace, OutputFileMode::Append}) {
            const OutputFileOpen opened = OpenOutputFile(path, mode);
            EXPECT_EQ(opened.status, OutputFileStatus::NotAllowed) << path;
            EXPECT_EQ(opened.file, nullptr);
        }
    }
}

TEST(OutputFile, StandardOutputIsWrittenThroughItsOwnDescriptorNotEmptied)
{
    testsupport::CurrentTemporaryFolder folder("OutputFileStdout");
    WriteText("screen.txt", "earlier ");
    const int file = ::open("screen.txt", O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(::dup2(file, STDOUT_FILENO), STDOUT_FILENO);
    EXPECT_EQ(ClassifyOutputPath("/dev/stdout"), OutputPathKind::Stream);
    EXPECT_EQ(ClassifyOutputPath("screen.txt"), OutputPathKind::Stream) << "the same file as standard output";
    const OutputFileOpen opened = OpenOutputFile("/dev/stdout", OutputFileMode::Replace);
    const bool written = WriteThrough(opened);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(file);
    EXPECT_TRUE(written);
    EXPECT_EQ(Contents("screen.txt"), "earlier new");
}

TEST(OutputFile, DescribesEachFailureNamingTheFile)
{
    EXPECT_EQ(DescribeOutputFileStatus("a.log", OutputFileStatus::Ok, 0), "");
    EXPECT_EQ(DescribeOutputFileStatus("/dev/sda", OutputFileStatus::NotAllowed, 0),
              "/dev/sda: a device or other special file, not a regular file");
    EXPECT_EQ(DescribeOutputFileStatus("cmd_0000.bin", OutputFileStatus::Exists, 0), "cmd_0000.bin: already exists");
    EXPECT_EQ(DescribeOutputFileStatus("x/a.log", OutputFileStatus::CannotOpen, ENOENT),
              "x/a.log: No such file or directory");
}

} // namespace
