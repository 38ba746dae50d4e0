// The simulated PC carrying a real machine's data through the program: an EDID file and an
// option ROM image in the information tests, a Ctrl-C typed at a given virtual time.

#include "ProgramRun.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 128-byte EDID 1.3 block as a monitor sends it: maker "ABC", model 0x1234, week 10 of
// 2019, an analog input, bytes summing to 0.
std::string monitor_edid()
{
    std::string e(128, '\0');
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), e.begin());
    const unsigned code = 1u << 10 | 2u << 5 | 3u;
    e[8] = char(code >> 8);
    e[9] = char(code);
    e[10] = 0x34;
    e[11] = 0x12;
    e[12] = 7;
    e[16] = 10;
    e[17] = 2019 - 1990;
    e[18] = 1;
    e[19] = 3;
    e[21] = 34;
    e[22] = 27;
    e[23] = 120;
    e[24] = 0x0A;
    e[127] = char(-testsupport::ByteSum(e));
    return e;
}

// A 32 KiB video option ROM with a build date, summing to 0.
std::string video_rom()
{
    std::string rom(64 * 512, '\0');
    rom[0] = char(0x55);
    rom[1] = char(0xAA);
    rom[2] = 64;
    const std::string date = "ROM 11/22/19 build";
    std::copy(date.begin(), date.end(), rom.begin() + 0x80);
    rom[0x17] = char(-testsupport::ByteSum(rom));
    return rom;
}

class RealDataRun : public ::testing::Test {
protected:
    ProgramFolder folder_;
};

TEST_F(RealDataRun, EdidFileAndRomImageThroughTheInformationTests)
{
    folder_.write("monitor.edid", monitor_edid());
    folder_.write("video.rom", video_rom());
    const ProgramRun r = folder_.run({"-t", "all", "off", "-t", "bios_info", "on", "-t", "ddc_info", "on"},
                                     "monitor.edid_file = " + folder_.file("monitor.edid").string() +
                                         "\nrom.image = " + folder_.file("video.rom").string() + "\n");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    for (const char* line : {"  Date:\t\t\t11/22/19\r\n", "  Size:\t\t\t32768\r\n", "\tEISA Code:\tABC\r\n",
                             "\tModel Code:\t1234h (4660 dec)\r\n", "\tDate (Wk/Yr):\t10/2019\r\n"})
        EXPECT_TRUE(contains(r.log, line)) << line << r.log;
}

TEST_F(RealDataRun, BadDataFileIsAConfigurationError)
{
    folder_.write("short.edid", std::string(100, 'x'));
    const ProgramRun r = folder_.run({}, "monitor.edid_file = " + folder_.file("short.edid").string() + "\n");
    EXPECT_NE(r.exit_code, 0);
    EXPECT_TRUE(contains(r.err, "128 or 256")) << r.err;
    EXPECT_FALSE(r.log_written);
}

// Damage beyond the checksum reaches the EDID test point: 1 = non-supported version, 2 = bad
// checksum.
TEST_F(RealDataRun, EdidDamageIsFoundByTheDdcTest)
{
    const struct {
        const char* damage;
        const char* actual;
    } cases[] = {{"header", "0 : 1, 1 byte"}, {"truncated", "0 : 2, 1 byte"}};
    for (const auto& c : cases) {
        const ProgramRun r = folder_.run({"-t", "all", "off", "-t", "ddc_info", "on"},
                                         std::string("monitor.edid_damage = ") + c.damage + "\n");
        EXPECT_EQ(r.exit_code, 2) << c.damage << r.out << r.err;
        EXPECT_TRUE(contains(r.log, "Invalid EDID version or bad checksum")) << r.log;
        EXPECT_TRUE(contains(r.log, std::string("Correct : Actual:\t") + c.actual)) << c.damage << r.log;
    }
}

// The elapsed time of the memory test's subsection in METRICS.LOG, in seconds.
double memory_test_seconds(const std::string& metrics)
{
    const std::string title = "Graphics Memory Stuck Bit (memory_stuck_bit)";
    const size_t at = metrics.find(title);
    return at == std::string::npos ? -1 : std::stod(metrics.substr(at + title.size()));
}

// The break lands inside the test: the test began (its heading is logged), ran for a
// fraction of its whole time and the run ends with the user break's status.
TEST_F(RealDataRun, TimedCtrlCEndsAMemoryTestMidwayWithStatusOne)
{
    const std::vector<std::string> args = {"-o", "metrics", "on", "-t", "all", "off", "-t", "memory_stuck_bit", "on"};
    const ProgramRun whole = folder_.run(args);
    ASSERT_EQ(whole.exit_code, 0) << whole.out << whole.err;
    const double whole_seconds = memory_test_seconds(read_whole_file(folder_.file("METRICS.LOG")));
    ASSERT_GT(whole_seconds, 1.0);

    const ProgramRun broken = folder_.run(args, "keyboard.at.100 = ^C\n");
    EXPECT_EQ(broken.exit_code, 1) << broken.out << broken.err;
    EXPECT_TRUE(contains(broken.log, "Graphics Memory Stuck Bit (memory_stuck_bit) ")) << broken.log;
    EXPECT_TRUE(contains(broken.log, "The testing was aborted by the user.")) << broken.log;
    const double broken_seconds = memory_test_seconds(read_whole_file(folder_.file("METRICS.LOG")));
    EXPECT_GT(broken_seconds, 0.0);
    EXPECT_LT(broken_seconds, whole_seconds / 10) << "the test stopped soon after the break at 0.1 s";
}

}  // namespace
