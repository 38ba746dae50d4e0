// The CRC file: records, lookups and the check in every crc_file mode.

#include "diagnostics/device/CrcFile.h"
#include "diagnostics/framework/OptionRecord.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Short names for the four crc_file modes, passed as the last argument of check.
constexpr std::uint8_t read_mode = CRC_FILE_READ, create_mode = CRC_FILE_CREATE, add_mode = CRC_FILE_ADD,
                       auto_mode = CRC_FILE_AUTO;

// The check under one crc_file mode.
int check(const std::string& name, std::uint32_t key, std::uint16_t mode, std::uint32_t crc, std::uint32_t* stored,
          std::uint8_t crc_file_mode)
{
    // crc_file_check reads the mode from the global options, so it is set before each call, and
    // TearDown puts the defaults back.
    g_options.crc_file_mode = crc_file_mode;
    return crc_file_check(name.c_str(), key, mode, crc, stored);
}

class CrcFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) / (std::string("diagdevice_") + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        name_ = (folder_ / "PRAXOTEK.CRC").string();
    }
    void TearDown() override
    {
        g_options = default_options(0);
        // Write permission is given back to the folder, and to the file only when the name is a
        // regular file, so remove_all can run after make_read_only; a link is left alone because
        // permissions would follow it to its target.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(name_)))
            std::filesystem::permissions(name_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::remove_all(folder_);
    }

    void write(const std::string& text) { std::ofstream(name_, std::ios::binary) << text; }
    std::string text() const
    {
        std::ifstream in(name_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void make_read_only() { ::chmod(name_.c_str(), 0444); }
    // Root writes read-only files anyway; the read-only cases then only check the attribute.
    static bool writes_ignore_permissions() { return ::geteuid() == 0; }

    std::filesystem::path folder_;
    std::string name_;
};

} // namespace

TEST_F(CrcFileTest, RecordsAreAppendedInTheirTextForm)
{
    write("");
    EXPECT_EQ(crc_file_append(name_.c_str(), 0x1, 0x111, 0xABCDEF), 1);
    EXPECT_EQ(crc_file_append(name_.c_str(), 0xDEADBEEF, 0x11A, 0x352FEF9F), 1);
    // A record is the key in 8 hex digits, the mode in 4 and the CRC in 8, lower case, ended by CR
    // LF; appending into a folder that does not exist gives 0.
    EXPECT_EQ(text(), "00000001 0111 00abcdef\r\ndeadbeef 011a 352fef9f\r\n");
    EXPECT_EQ(crc_file_append((folder_ / "no" / "such").c_str(), 1, 2, 3), 0);
}

TEST_F(CrcFileTest, LookupTakesTheLastMatchingRecord)
{
    write("00000001 0111 00000001\r\n00000002 0111 00000009\n00000001 0111 00000002\r\n");
    int found = 0;
    // Key 1 with mode 0x111 appears twice, and the later record's 2 wins; LF-only line ends are
    // read too.
    EXPECT_EQ(crc_file_lookup(name_.c_str(), 1, 0x111, &found), 2u);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(crc_file_lookup(name_.c_str(), 2, 0x111, nullptr), 9u);
    EXPECT_EQ(crc_file_lookup(name_.c_str(), 1, 0x112, &found), 0u);
    EXPECT_EQ(found, 0);
}

TEST_F(CrcFileTest, LookupComparesTheLowSixteenBitsOfTheMode)
{
    write("00000001 10111 0000abcd\n");
    int found = 0;
    // The mode field 10111 is 0x10111, whose low 16 bits 0x0111 match the asked 0x111.
    EXPECT_EQ(crc_file_lookup(name_.c_str(), 1, 0x111, &found), 0xABCDu);
    EXPECT_EQ(found, 1);
}

TEST_F(CrcFileTest, LookupStopsAtTheFirstMalformedLine)
{
    write("00000001 0111 00000001\nnot a record\n00000001 0111 00000002\n");
    // Reading stops at the bad line, so the later record holding 2 is never seen and the earlier 1
    // stands.
    EXPECT_EQ(crc_file_lookup(name_.c_str(), 1, 0x111, nullptr), 1u);
    write("00000001 0111\n");
    int found = 1;
    EXPECT_EQ(crc_file_lookup(name_.c_str(), 1, 0x111, &found), 0u);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(crc_file_lookup((folder_ / "missing").c_str(), 1, 0x111, &found), 0u);
    EXPECT_EQ(found, 0);
}

TEST_F(CrcFileTest, ReadModeComparesAndNeverWrites)
{
    write("00000007 0111 12345678\n");
    std::uint32_t stored = 99;
    EXPECT_EQ(check(name_, 7, 0x111, 0x12345678, &stored, read_mode), CRC_CHECK_MATCH);
    EXPECT_EQ(stored, 0x12345678u);
    EXPECT_EQ(check(name_, 7, 0x111, 0x1, &stored, read_mode), CRC_CHECK_MISMATCH);
    EXPECT_EQ(stored, 0x12345678u);
    EXPECT_EQ(text(), "00000007 0111 12345678\n");
}

TEST_F(CrcFileTest, ReadModeWithoutARecordIsNoMatchEvenForCrcZero)
{
    write("");
    std::uint32_t stored = 99;
    // Without a record the stored value is 0, yet a CRC of 0 still does not match; only an actual
    // record of 0 does.
    EXPECT_EQ(check(name_, 7, 0x111, 0x5, &stored, read_mode), CRC_CHECK_MISMATCH);
    EXPECT_EQ(stored, 0u);
    EXPECT_EQ(check(name_, 7, 0x111, 0x0, &stored, read_mode), CRC_CHECK_MISMATCH);
    write("00000007 0111 00000000\n");
    EXPECT_EQ(check(name_, 7, 0x111, 0x0, &stored, read_mode), CRC_CHECK_MATCH);
}

TEST_F(CrcFileTest, CreateAndAddAppend)
{
    for (std::uint8_t mode : {create_mode, add_mode}) {
        write("00000007 0111 12345678\r\n");
        std::uint32_t stored = 0;
        // Create and add append even when an older record for the key exists, and they report a
        // match with the new CRC as stored.
        EXPECT_EQ(check(name_, 7, 0x111, 0xCAFE, &stored, mode), CRC_CHECK_MATCH);
        EXPECT_EQ(stored, 0xCAFEu);
        EXPECT_EQ(text(), "00000007 0111 12345678\r\n00000007 0111 0000cafe\r\n");
    }
}

TEST_F(CrcFileTest, AutoAppendsTheFirstTimeAndComparesAfterwards)
{
    write("");
    std::uint32_t stored = 0;
    EXPECT_EQ(check(name_, 3, 0x101, 0xAAAA, &stored, auto_mode), CRC_CHECK_MATCH);
    EXPECT_EQ(stored, 0xAAAAu);
    // After the first append, auto compares with that record; a mismatch appends nothing, so the
    // file keeps one record.
    EXPECT_EQ(check(name_, 3, 0x101, 0xBBBB, &stored, auto_mode), CRC_CHECK_MISMATCH);
    EXPECT_EQ(stored, 0xAAAAu);
    EXPECT_EQ(check(name_, 3, 0x101, 0xAAAA, &stored, auto_mode), CRC_CHECK_MATCH);
    EXPECT_EQ(text(), "00000003 0101 0000aaaa\r\n");
}

TEST_F(CrcFileTest, MissingFileAndUnknownMode)
{
    std::uint32_t stored = 5;
    for (std::uint8_t mode : {read_mode, create_mode, add_mode, auto_mode}) {
        // A missing file gives MISSING with stored 0 in every mode, and no mode creates the file.
        EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, mode), CRC_CHECK_MISSING);
        EXPECT_EQ(stored, 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(name_));
    write("");
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, 7), CRC_CHECK_MATCH);
    EXPECT_EQ(text(), "");
}

TEST_F(CrcFileTest, ReadOnlyFile)
{
    write("00000001 0101 00000001\n");
    make_read_only();
    std::uint32_t stored = 5;
    // Create and add need to write, so a read-only file gives READ_ONLY and stored 0, while read
    // and auto with the record present only read.
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, create_mode), CRC_CHECK_READ_ONLY);
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, add_mode), CRC_CHECK_READ_ONLY);
    EXPECT_EQ(stored, 0u);
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, read_mode), CRC_CHECK_MATCH);
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, auto_mode), CRC_CHECK_MATCH);
    // Auto must append for key 2, which fails on a read-only file unless root ignores the
    // permission.
    if (!writes_ignore_permissions()) {
        EXPECT_EQ(check(name_, 2, 0x101, 1, &stored, auto_mode), CRC_CHECK_READ_ONLY);
        EXPECT_EQ(stored, 0u);
    }
    // Only the first 23 bytes, the original record, are compared, since as root a record may have
    // been appended.
    EXPECT_EQ(text().substr(0, 23), "00000001 0101 00000001\n");
}

namespace {

// A CRC file name that is no regular file: never opened for writing, never waited on, never
// read without end; the checks count it as missing.
TEST_F(CrcFileTest, ADeviceOrFifoOfTheNameIsNeitherReadNorWritten)
{
    struct Case {
        const char* what;
        const char* link_to; // null: a FIFO
    };
    const Case cases[] = {{"a FIFO", nullptr}, {"a link to /dev/zero", "/dev/zero"}, {"a link to /dev/full", "/dev/full"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(name_);
        // Each case replaces the name with a FIFO or a link to a device; every mode must count it
        // as missing, and neither lookup nor append may use it.
        if (c.link_to)
            ASSERT_EQ(::symlink(c.link_to, name_.c_str()), 0);
        else
            ASSERT_EQ(::mkfifo(name_.c_str(), 0600), 0);
        std::uint32_t stored = 5;
        for (std::uint8_t mode : {read_mode, create_mode, add_mode, auto_mode}) {
            EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, mode), CRC_CHECK_MISSING) << int(mode);
            EXPECT_EQ(stored, 0u);
        }
        int found = 1;
        EXPECT_EQ(crc_file_lookup(name_.c_str(), 1, 0x101, &found), 0u);
        EXPECT_EQ(found, 0);
        EXPECT_EQ(crc_file_append(name_.c_str(), 1, 0x101, 1), 0);
        std::filesystem::remove(name_); // the link only: the tear-down must not touch its target
    }
}

TEST_F(CrcFileTest, AFileOverTheLimitHoldsNoRecordsToCompareWith)
{
    // The 23-byte record plus CRC_FILE_LIMIT spaces puts the file 23 bytes over the limit, so it
    // is not read, and auto appends nothing either.
    write("00000001 0101 00000007\n" + std::string(CRC_FILE_LIMIT, ' '));
    std::uint32_t stored = 5;
    EXPECT_EQ(check(name_, 1, 0x101, 7, &stored, read_mode), CRC_CHECK_MISSING);
    EXPECT_EQ(check(name_, 1, 0x101, 7, &stored, auto_mode), CRC_CHECK_MISSING);
    EXPECT_EQ(std::filesystem::file_size(name_), CRC_FILE_LIMIT + 23) << "nothing appended";
    std::filesystem::resize_file(name_, CRC_FILE_LIMIT);
    EXPECT_EQ(check(name_, 1, 0x101, 7, &stored, read_mode), CRC_CHECK_MATCH) << "at the limit it is read";
    EXPECT_EQ(stored, 7u);
}

TEST_F(CrcFileTest, ALinkToNullTakesRecordsAndHoldsNone)
{
    ASSERT_EQ(::symlink("/dev/null", name_.c_str()), 0);
    std::uint32_t stored = 5;
    // Unlike the device links above, a link to /dev/null is written through in add mode, but
    // nothing can be read back from it.
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, add_mode), CRC_CHECK_MATCH) << "written to /dev/null";
    EXPECT_EQ(check(name_, 1, 0x101, 1, &stored, read_mode), CRC_CHECK_MISSING) << "nothing to read back";
    std::filesystem::remove(name_); // the link only: the tear-down must not touch /dev/null
}

} // namespace
