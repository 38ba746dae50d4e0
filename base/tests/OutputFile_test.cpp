/*
 * Checks OpenOutputFile, the path checks beside it and the messages for its statuses.
 * ClassifyOutputPath sorts a path as missing, regular, a stream or refused. OpenOutputFile opens
 * by mode (Replace, Append, Keep, CreateNew) and returns a status, an errno and a FILE* that is
 * set only on Ok, which the caller writes and closes. Special files such as /dev/full, FIFOs,
 * folders and block devices are refused, links and hard links and other users' files are not
 * replaced, and with Keep the emptying is left to EmptyOutputFile. Each test runs in its own
 * temporary folder made current.
 */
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

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are in
    // the file before the next line looks at them.
    std::ofstream(path, std::ios::binary) << text;
}

// Writes "new" through the opened stream and closes it; true when it opened.
bool WriteThrough(const OutputFileOpen& opened)
{
    if (!opened.Ok())
        return false;
    std::fputs("new", opened.file);
    // The FILE* belongs to the caller once opened; the result is true only when the close, which
    // flushes the buffered "new", succeeds.
    return std::fclose(opened.file) == 0;
}

struct OutputCase {
    const char* what;
    std::function<std::string()> make; // makes the name in the current folder, returns it
    OutputFileMode mode;
    OutputFileStatus status;
    // status is what OpenOutputFile must report, and kind is what ClassifyOutputPath must report
    // for the same path just before the open.
    OutputPathKind kind;
    const char* after; // what the named file holds afterwards (null: not looked at)
};

TEST(OutputFile, OnlyRegularFilesAndHarmlessStreamsAreWritten)
{
    testsupport::CurrentTemporaryFolder folder("OutputFile");
    // The cases share one folder and run in order, so later cases see what earlier ones made: "a
    // link to /dev/null replaced" reuses the "null" link made by the case before it.
    const std::vector<OutputCase> cases = {
        {"a new file", [] { return std::string("new.log"); }, OutputFileMode::Replace, OutputFileStatus::Ok,
         OutputPathKind::Missing, "new"},
        {"a file replaced", [] { WriteText("old.log", "old text"); return std::string("old.log"); },
         OutputFileMode::Replace, OutputFileStatus::Ok, OutputPathKind::Regular, "new"},
        {"a file appended to", [] { WriteText("records", "old "); return std::string("records"); },
         OutputFileMode::Append, OutputFileStatus::Ok, OutputPathKind::Regular, "old new"},
        {"a link to a file appended to", [] { WriteText("target", "x"); ::symlink("target", "link"); return std::string("link"); },
         OutputFileMode::Append, OutputFileStatus::Ok, OutputPathKind::Regular, "xnew"},
        {"/dev/null", [] { return std::string("/dev/null"); }, OutputFileMode::Replace, OutputFileStatus::Ok,
         OutputPathKind::Stream, nullptr},
        {"a link to /dev/null", [] { ::symlink("/dev/null", "null"); return std::string("null"); },
         OutputFileMode::Append, OutputFileStatus::Ok, OutputPathKind::Stream, nullptr},
        {"a link to /dev/null replaced", [] { return std::string("null"); }, OutputFileMode::Replace,
         OutputFileStatus::Ok, OutputPathKind::Stream, nullptr},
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
        // make runs right before the checks, so the classification sees exactly what the case
        // built.
        const std::string path = c.make();
        EXPECT_EQ(ClassifyOutputPath(path), c.kind);
        const OutputFileOpen opened = OpenOutputFile(path, c.mode);
        // The description is printed only when the status differs, to show what the open ran into.
        EXPECT_EQ(opened.status, c.status) << DescribeOutputFileStatus(path, opened.status, opened.errorNumber);
        EXPECT_EQ(opened.Ok(), opened.file != nullptr);
        // WriteThrough also closes the file, so each opened file is closed within its own case; a
        // refused open must give no FILE* and so a false result.
        EXPECT_EQ(WriteThrough(opened), c.status == OutputFileStatus::Ok);
        if (c.after) {
            EXPECT_EQ(Contents(path), c.after);
        }
    }
    // The dangling link case points at "elsewhere"; CreateNew must answer Exists without creating
    // that target through the link.
    EXPECT_FALSE(std::filesystem::exists("elsewhere")) << "nothing was created through the link";
}

// A file that is replaced must be the runner's own: a link to a file, a file with a second
// name and another user's file are refused, checked before and after the open, and keep
// their bytes and owner.
TEST(OutputFile, OnlyTheRunnersOwnFileIsReplaced)
{
    testsupport::CurrentTemporaryFolder folder("OutputFileOwn");
    const bool root = ::geteuid() == 0;
    constexpr uid_t other = 64123; // any user that is not this process's
    // "target" is made once and the links point at it; its bytes are checked after every case and
    // mode to show nothing was written through them.
    WriteText("target", "kept");
    struct Case {
        const char* what;
        std::function<void()> make; // makes "out"
        OutputFileStatus status;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a link to a file", [] { ::symlink("target", "out"); }, OutputFileStatus::Link,
         "out: a symbolic link, not written through"},
        {"a link to nothing", [] { ::symlink("elsewhere", "out"); }, OutputFileStatus::Link,
         "out: a symbolic link, not written through"},
        {"a hard link", [] { ::link("target", "out"); }, OutputFileStatus::HardLink,
         "out: a file with more than one name (a hard link), not written"},
        {"another user's file", [] { WriteText("out", "theirs"); (void)::chown("out", other, other); },
         OutputFileStatus::OtherOwner, "out: a file of another user's, not written"},
    };
    for (const Case& c : cases) {
        if (c.status == OutputFileStatus::OtherOwner && !root)
            continue; // only root can give a file away
        // Keep differs from Replace only in not emptying the file, so it must refuse exactly what
        // Replace refuses.
        for (const OutputFileMode mode : {OutputFileMode::Replace, OutputFileMode::Keep}) {
            SCOPED_TRACE(std::string(c.what) + (mode == OutputFileMode::Keep ? ", kept" : ", replaced"));
            // "out" is removed before each make so every case and mode starts from no entry;
            // symlink and link fail when the name is already taken.
            std::filesystem::remove("out");
            c.make();
            // lstat, not stat, so owner and size are those of the entry itself: for a symbolic
            // link that is the link, not "target".
            struct stat before {};
            ::lstat("out", &before);
            // CheckOwnOutputPath is the check on its own and must give the same status that
            // OpenOutputFile reports.
            EXPECT_EQ(CheckOwnOutputPath("out"), c.status);
            const OutputFileOpen opened = OpenOutputFile("out", mode);
            EXPECT_EQ(opened.status, c.status);
            EXPECT_EQ(opened.file, nullptr);
            // IsNotOwnFile must hold for each of these three refusals, and the end of the test
            // shows it does not hold for NotAllowed.
            EXPECT_TRUE(IsNotOwnFile(opened.status));
            EXPECT_EQ(DescribeOutputFileStatus("out", opened.status, opened.errorNumber), c.reason);
            struct stat after {};
            ::lstat("out", &after);
            // An unchanged owner and size show that the refused open neither truncated nor took
            // over the entry.
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(Contents("target"), "kept");
        }
    }
    EXPECT_FALSE(std::filesystem::exists("elsewhere")) << "nothing was created through the link";
    EXPECT_FALSE(IsNotOwnFile(OutputFileStatus::NotAllowed));
}

// Keep opens a file without emptying it, so that the caller can do something first (take a
// lock); EmptyOutputFile then empties it. A stream is never emptied.
TEST(OutputFile, KeptFilesAreEmptiedOnlyWhenAsked)
{
    testsupport::CurrentTemporaryFolder folder("OutputFileKeep");
    WriteText("old.log", "old text");
    // Keep on an existing regular file opens it without truncating, and stream is false because it
    // is a plain file.
    const OutputFileOpen opened = OpenOutputFile("old.log", OutputFileMode::Keep);
    ASSERT_TRUE(opened.Ok());
    EXPECT_FALSE(opened.stream);
    EXPECT_EQ(Contents("old.log"), "old text") << "not emptied by the open";
    // EmptyOutputFile truncates the file behind the open FILE*; the write after it leaves the file
    // holding only "new".
    EXPECT_TRUE(EmptyOutputFile(opened));
    EXPECT_EQ(Contents("old.log"), "");
    EXPECT_TRUE(WriteThrough(opened));
    EXPECT_EQ(Contents("old.log"), "new");

    // Keep on a name that does not exist creates the file.
    const OutputFileOpen made = OpenOutputFile("new.log", OutputFileMode::Keep);
    ASSERT_TRUE(made.Ok());
    EXPECT_TRUE(WriteThrough(made));
    EXPECT_EQ(Contents("new.log"), "new");

    // For /dev/null stream is set and EmptyOutputFile reports success without emptying anything;
    // WriteThrough is not used, so the file is closed by hand.
    const OutputFileOpen null = OpenOutputFile("/dev/null", OutputFileMode::Keep);
    ASSERT_TRUE(null.Ok());
    EXPECT_TRUE(null.stream);
    EXPECT_TRUE(EmptyOutputFile(null));
    std::fclose(null.file);
}

TEST(OutputFile, ABlockDeviceIsRefusedWithoutBeingOpened)
{
    testsupport::CurrentTemporaryFolder folder("OutputFileBlock");
    const char* device = "/dev/loop0";
    struct stat info {};
    // The test needs a real block device at that path and is skipped, not failed, where there is
    // none.
    if (::stat(device, &info) != 0 || !S_ISBLK(info.st_mode))
        GTEST_SKIP() << "no block device " << device;
    ASSERT_EQ(::symlink(device, "disk"), 0);
    // The device must be refused both by its own path and through a link, in Replace and in
    // Append, with no FILE* returned.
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
    // O_APPEND on the descriptor that becomes standard output makes writes through it land after
    // "earlier ".
    const int file = ::open("screen.txt", O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    // stdout is flushed before its descriptor is swapped so that buffered test output goes to the
    // old target, and the old descriptor is kept in saved to be put back.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(::dup2(file, STDOUT_FILENO), STDOUT_FILENO);
    EXPECT_EQ(ClassifyOutputPath("/dev/stdout"), OutputPathKind::Stream);
    // screen.txt is a Stream here because it is the same file as descriptor 1 at this moment, not
    // because of its name.
    EXPECT_EQ(ClassifyOutputPath("screen.txt"), OutputPathKind::Stream) << "the same file as standard output";
    const OutputFileOpen opened = OpenOutputFile("/dev/stdout", OutputFileMode::Replace);
    EXPECT_TRUE(opened.stream);
    // Replace on a stream does not truncate it, so "earlier " must survive.
    EXPECT_TRUE(EmptyOutputFile(opened)) << "a stream is left as it is";
    // The write happens while descriptor 1 is the file; its result is kept and checked only after
    // the descriptor is restored, so any failure message reaches the real standard output.
    const bool written = WriteThrough(opened);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(file);
    EXPECT_TRUE(written);
    // "earlier new" shows that nothing was truncated and that the write was appended after the
    // earlier text.
    EXPECT_EQ(Contents("screen.txt"), "earlier new");
}

TEST(OutputFile, DescribesEachFailureNamingTheFile)
{
    // Ok gives an empty message; each failure starts with the path and a colon, and CannotOpen
    // uses the text of its errno, ENOENT giving "No such file or directory".
    EXPECT_EQ(DescribeOutputFileStatus("a.log", OutputFileStatus::Ok, 0), "");
    EXPECT_EQ(DescribeOutputFileStatus("/dev/sda", OutputFileStatus::NotAllowed, 0),
              "/dev/sda: a device or other special file, not a regular file");
    EXPECT_EQ(DescribeOutputFileStatus("cmd_0000.bin", OutputFileStatus::Exists, 0), "cmd_0000.bin: already exists");
    EXPECT_EQ(DescribeOutputFileStatus("x/a.log", OutputFileStatus::CannotOpen, ENOENT),
              "x/a.log: No such file or directory");
}

} // namespace
