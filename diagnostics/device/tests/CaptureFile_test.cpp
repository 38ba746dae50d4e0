/*
 * Checks capture files. It covers how the header packs the date and time, how a new file's number
 * follows those already present, the raw form of mode 1 and the headed .kwt form of mode 2, the
 * refusal of other modes, and the skipping of a name already taken by a link or FIFO. Capture
 * files are made in the current folder, so the fixture moves into a fresh temporary folder for
 * each test and back out before deleting it.
 */
#include "diagnostics/device/CaptureFile.h"

#include "host/sim/DefaultMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh temporary folder, the capture files' home.
class CaptureFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        // The folder name carries the process id, so concurrent test runs do not share it.
        folder_ = fs::temp_directory_path() / ("capture_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static std::vector<uint8_t> read(const char* name)
    {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path previous_;
    fs::path folder_;
};

TEST(CaptureHeader, PacksDateAndTime)
{
    dos::date_time local;
    local.year = 2007;
    local.month = 3;
    local.day = 14;
    local.hour = 13;
    local.minute = 5;
    local.second = 59;
    const CaptureHeader h = CaptureHeader::at(local);
    // The year fills bits 16 and up, the month bits 8 to 15 and the day bits 0 to 7; the time word
    // holds hour, minute and second in its top three bytes, with the low byte 0.
    EXPECT_EQ(h.date, (2007u << 16) | (3u << 8) | 14u);
    EXPECT_EQ(h.time, (13u << 24) | (5u << 16) | (59u << 8));

    const auto b = h.bytes();
    const uint8_t start[] = {0x0B, 0x00, 0x85, 0xE0, 0xCC, 0xCC, 0x00, 0x05, 'V', 'e', 't', 'r', 'o', 's', 'k', 0};
    EXPECT_TRUE(std::equal(std::begin(start), std::end(start), b.begin()));
    for (std::size_t i = 15; i < 40; ++i)
        EXPECT_EQ(b[i], 0) << i;
    // On disk the date is day, month, then year low and high in bytes 40 to 43, and the time word
    // follows little-endian from byte 44.
    EXPECT_EQ(b[40], 14);
    EXPECT_EQ(b[41], 3);
    EXPECT_EQ(b[42], 2007 & 0xFF);
    EXPECT_EQ(b[43], 2007 >> 8);
    EXPECT_EQ(b[45], 59);
    EXPECT_EQ(b[47], 13);
    EXPECT_EQ(b[48] | b[49] | b[50] | b[51], 0);
}

TEST_F(CaptureFolder, NumberingContinuesAfterTheFilesPresent)
{
    for (int n = 0; n <= 4; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "cmd_%04d.bin", n);
        std::ofstream(name) << "x";
    }
    std::FILE* f = open_capture_file(1);
    ASSERT_NE(f, nullptr);
    capture_dword(f, 0x0200000A);
    std::fclose(f);
    // Files 0 to 4 exist, so numbering takes 5, and the dword is stored low byte first: 0x0200000A
    // gives 0A 00 00 02 with no header.
    EXPECT_EQ(read("cmd_0005.bin"), (std::vector<uint8_t>{0x0A, 0x00, 0x00, 0x02}));
}

TEST_F(CaptureFolder, KwtBeginsWithTheHeaderStampedByTheProgramsClock)
{
    std::string error;
    auto settings = sim::config::parse("clock.start = 2007-03-14 13:05:59\n", error);
    ASSERT_TRUE(settings) << error;
    auto pc = sim::build_machine(*settings, error);
    ASSERT_TRUE(pc) << error;
    dos::scoped_backend machine(std::move(pc));

    std::FILE* f = open_capture_file(2);
    ASSERT_NE(f, nullptr);
    capture_dword(f, 0x10000001);
    std::fclose(f);
    const auto bytes = read("cmd_0000.kwt");
    ASSERT_EQ(bytes.size(), CAPTURE_HEADER_SIZE + 4);
    EXPECT_EQ(bytes[3], 0xE0);
    // 2007-03-14 13:05:59: day, month, year (low, high); 0, second, minute, hour.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 48),
              (std::vector<uint8_t>{14, 3, 2007 & 0xFF, 2007 >> 8, 0, 59, 5, 13}));
    // The dword follows a 52-byte header, low byte first, so 0x10000001 puts 01 at byte 52 and 10
    // at byte 55.
    EXPECT_EQ(bytes[52], 0x01);
    EXPECT_EQ(bytes[55], 0x10);
}

TEST_F(CaptureFolder, UnknownModeOpensNothing)
{
    EXPECT_EQ(open_capture_file(0), nullptr);
    EXPECT_EQ(open_capture_file(3), nullptr);
    EXPECT_TRUE(fs::is_empty(folder_));
}

} // namespace

namespace {

// A capture is always a new regular file: a name that holds a link (to a file that is not
// there, to /dev/null, to a device) is taken, and its target is never written.
TEST_F(CaptureFolder, ANameHoldingALinkIsTakenAndItsTargetNeverWritten)
{
    // Names 0 to 3 are taken by a dangling link, links to devices and a FIFO; the capture must
    // land in name 4, and the dangling link's target must not come into being.
    ASSERT_EQ(::symlink("elsewhere.bin", "cmd_0000.bin"), 0);
    ASSERT_EQ(::symlink("/dev/full", "cmd_0001.bin"), 0);
    ASSERT_EQ(::symlink("/dev/null", "cmd_0002.bin"), 0);
    ASSERT_EQ(::mkfifo("cmd_0003.bin", 0600), 0);
    std::FILE* f = open_capture_file(1);
    ASSERT_NE(f, nullptr);
    capture_dword(f, 0x0200000A);
    std::fclose(f);
    EXPECT_EQ(read("cmd_0004.bin"), (std::vector<uint8_t>{0x0A, 0x00, 0x00, 0x02}));
    EXPECT_FALSE(fs::exists("elsewhere.bin"));
    EXPECT_TRUE(fs::is_symlink("cmd_0000.bin"));
    EXPECT_TRUE(fs::is_fifo("cmd_0003.bin"));
}

} // namespace
