/*
 * Checks the reading of regular files under a size limit, the RegularFile class that opens one
 * file and reads it in pieces, the messages for each status, and PathFits. ReadRegularFile and
 * ReadRegularTextFile must agree case by case on status and size. RegularFile.Open refuses
 * folders, FIFOs and devices and leaves the object closed; Read moves through the file, while
 * ReadAt takes its own offset.
 */
#include "base/PathLimit.h"
#include "base/RegularFile.h"

#include "testsupport/TemporaryFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteBytes(const std::string& path, std::size_t count)
{
    // Writes count bytes of 'x', so the file's size is exactly count.
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

struct ReadCase {
    const char* what;
    std::function<std::string()> make; // makes the input in the current folder, returns its path
    RegularFileStatus status;
    std::size_t size; // the bytes read when Ok
};

TEST(RegularFile, TakesOnlyRegularFilesWithinTheLimit)
{
    testsupport::CurrentTemporaryFolder folder("RegularFile");
    constexpr std::size_t limit = 100;
    // With a limit of 100, a 100-byte file is Ok with all 100 bytes read and a 101-byte file is
    // TooLarge with nothing returned, so the limit itself is allowed.
    const std::vector<ReadCase> cases = {
        {"a file at the limit", [] { WriteBytes("at", limit); return std::string("at"); },
         RegularFileStatus::Ok, limit},
        {"an empty file", [] { WriteBytes("empty", 0); return std::string("empty"); }, RegularFileStatus::Ok, 0},
        {"a file one byte over", [] { WriteBytes("over", limit + 1); return std::string("over"); },
         RegularFileStatus::TooLarge, 0},
        {"a folder", [] { ::mkdir("folder", 0700); return std::string("folder"); }, RegularFileStatus::NotRegular, 0},
        {"a FIFO without a writer", [] { ::mkfifo("fifo", 0600); return std::string("fifo"); },
         RegularFileStatus::NotRegular, 0},
        {"a link to /dev/zero", [] { ::symlink("/dev/zero", "zero"); return std::string("zero"); },
         RegularFileStatus::NotRegular, 0},
        {"a link to a regular file", [] { WriteBytes("target", 3); ::symlink("target", "link"); return std::string("link"); },
         RegularFileStatus::Ok, 3},
        {"nothing", [] { return std::string("absent"); }, RegularFileStatus::Missing, 0},
        {"a dangling link", [] { ::symlink("absent", "dangling"); return std::string("dangling"); },
         RegularFileStatus::Missing, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make();
        // The FIFO has no writer, and opening it for reading would wait for one, so these calls
        // must answer NotRegular without such a wait.
        const RegularFileRead bytes = ReadRegularFile(path, limit);
        EXPECT_EQ(bytes.status, c.status);
        // For every status other than Ok the bytes and the text are expected empty.
        EXPECT_EQ(bytes.bytes.size(), c.size);
        const RegularTextRead text = ReadRegularTextFile(path, limit);
        EXPECT_EQ(text.status, c.status);
        EXPECT_EQ(text.text.size(), c.size);
    }
}

TEST(RegularFile, AnOpenFileTellsItsSizeAndReadsInPieces)
{
    testsupport::CurrentTemporaryFolder folder("RegularFileOpen");
    std::ofstream("five", std::ios::binary) << "abcde";
    ::mkfifo("fifo", 0600);
    ::symlink("/dev/zero", "zero");
    RegularFile file;
    // "." is the current folder. IsOpen is false after each refusal, so a refused Open does not
    // leave the object open.
    for (const char* other : {"fifo", "zero", "."}) {
        EXPECT_EQ(file.Open(other), RegularFileStatus::NotRegular) << other;
        EXPECT_FALSE(file.IsOpen()) << other;
    }
    EXPECT_EQ(file.Open("absent"), RegularFileStatus::Missing);
    ASSERT_EQ(file.Open("five"), RegularFileStatus::Ok);
    EXPECT_EQ(file.Size(), 5u);
    char buffer[8] = {};
    // Read returns the count it read: 3 of the 5 bytes, then only the 2 left although 5 were
    // asked, then 0 at the end.
    EXPECT_EQ(file.Read(buffer, 3), 3);
    EXPECT_EQ(file.Read(buffer + 3, 5), 2);
    EXPECT_EQ(file.Read(buffer, 1), 0);
    EXPECT_STREQ(buffer, "abcde");
    // Reads at an offset, again and again, wherever the position stands.
    char piece[4] = {};
    EXPECT_EQ(file.ReadAt(1, piece, 2), 2);
    EXPECT_STREQ(piece, "bc");
    EXPECT_EQ(file.ReadAt(3, piece, 3), 2) << "fewer at the end";
    EXPECT_EQ(std::string(piece, 2), "de");
    EXPECT_EQ(file.ReadAt(5, piece, 1), 0);
    // ~0ull is beyond any offset the system takes, so ReadAt must fail with -1 here instead of
    // returning 0 as it does at the end of the file.
    EXPECT_EQ(file.ReadAt(~0ull, piece, 1), -1) << "an offset past what the system takes";
}

TEST(RegularFile, DescribesEachFailureNamingTheFile)
{
    EXPECT_EQ(DescribeRegularFileStatus("a.dat", RegularFileStatus::Ok, 10, 0), "");
    EXPECT_EQ(DescribeRegularFileStatus("a.dat", RegularFileStatus::NotRegular, 10, 0), "a.dat: not a regular file");
    // TooLarge names the limit passed as the third argument, here 10.
    EXPECT_EQ(DescribeRegularFileStatus("a.dat", RegularFileStatus::TooLarge, 10, 0), "a.dat: larger than 10 bytes");
    EXPECT_EQ(DescribeRegularFileStatus("a.dat", RegularFileStatus::Missing, 10, 0), "a.dat: no such file");
}

TEST(PathLimit, APathFitsUpTo259Characters)
{
    // 259 characters fit and 260 do not; an empty path is not refused either.
    EXPECT_TRUE(PathFits(std::string(259, 'a')));
    EXPECT_FALSE(PathFits(std::string(260, 'a')));
    EXPECT_TRUE(PathFits(""));
}

} // namespace
