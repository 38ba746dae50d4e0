// The video BIOS tests on the simulated PC.

#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/BiosTests.h"
#include "diagnostics/checks/InfoTests.h"

#include "InfoFixture.h"

#include <vector>

namespace {

// run_info and run_crc start the simulated PC with the given settings lines, run one handler and
// return the log text.
class BiosTest : public InfoTest {
protected:
    std::string run_info(const std::string& settings = "")
    {
        start(settings);
        // The VBE controller cache is reset after start, so test_bios_info reads this run's
        // simulated BIOS, as MissingDataShowsUnknown also does.
        reset_vbe_controller_cache();
        EXPECT_EQ(test_bios_info(nullptr), 0);
        return log_text();
    }
    std::string run_crc(const std::string& settings = "")
    {
        start(settings);
        test_bios_crc(nullptr);
        return log_text();
    }
    // This is the subsection result that the handler just filled.
    const SubsectionResult& result() const { return g_test_run.current; }
};

}  // namespace

TEST_F(BiosTest, InformationFromTheBiosAndItsRom)
{
    const std::string log = run_info();
    EXPECT_TRUE(contains(log, "General Information:\n  Build:\t\t1834\n  Date:\t\t\t03/14/07\n"
                              "  Size:\t\t\t65536\n  Checksum:\t\t0x"))
        << log;
    EXPECT_TRUE(contains(log, "\nVESA BIOS Extension Information:\n  Version:\t\t01.02\n  PM Version:\t\t1.0\n"
                              "\n(VBE) Supported Power Management States:\n  Reduced On:\t\tNo\n  Off:\t\t\tYes\n"
                              "  Suspend:\t\tYes\n  Standby:\t\tYes\n"))
        << log;
}

TEST_F(BiosTest, MissingDataShowsUnknown)
{
    // The build date is removed and the 5F01 and 4F10 calls are made to always fail. The ROM start
    // is then zeroed, so build, date and size read Unknown, the checksum 0x00 and the PM version
    // 0.0.
    start("rom.build_date = none\nvideo.fail.5F01 = always\nvideo.fail.4F10 = always\n");
    reset_vbe_controller_cache();
    // This loads 0x200 zero bytes over the start of the ROM image at 0xC0000.
    pc_->memory().load(0xC0000, std::vector<std::uint8_t>(0x200, 0));
    test_bios_info(nullptr);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "  Build:\t\tUnknown\n  Date:\t\t\tUnknown\n  Size:\t\tUnknown\n"
                              "  Checksum:\t\t0x00\n"))
        << log;
    EXPECT_TRUE(contains(log, "  PM Version:\t\t0.0\n"));
}

TEST_F(BiosTest, OnlyLargeGraphicsModesAreListed)
{
    // Of the six modes given, only 0x105 and 0x112 are expected in the table. 0x107 (320 x 200),
    // 0x101 (last field 0B), 0x102 (4 bits per pixel) and 0x1FF are expected to be missing.
    const std::string log =
        run_info("video.modes = 105:1024x768x8:1B,107:320x200x8:1B,101:640x480x8:0B,112:640x480x24:9B,"
                 "102:800x600x4:1B,1FF:1024x768x8:1B\n");
    EXPECT_TRUE(contains(log, "\nVideo BIOS Supported VESA Modes:\nMode\tWidth\tHeight\tDepth\tFrequencies (Hz)\n"
                              "--------------------------------------------------\n"
                              "0x105\t1024\t768\t8bpp\t60 \n0x112\t640\t480\t24bpp\t60 \n"))
        << log;
    EXPECT_FALSE(contains(log, "0x107"));
    EXPECT_FALSE(contains(log, "0x101"));
    EXPECT_FALSE(contains(log, "0x102"));
    EXPECT_FALSE(contains(log, "0x1FF"));
    EXPECT_FALSE(contains(log, "Extended Video BIOS"));
}

TEST_F(BiosTest, XbiosShowsTheTableTexts)
{
    start();
    g_options.xbios = 1;
    ::testing::internal::CaptureStdout();
    test_bios_info(nullptr);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    const std::string shown = "\nExtended Video BIOS Information:\n--------------------------------\n"
                              "Dunmere Integrated Graphics Video BIOS\nPC 2.0 Display Core\n";
    EXPECT_TRUE(contains(log_text(), shown));
    EXPECT_EQ(screen, shown);
}

TEST_F(BiosTest, XbiosWithoutATableShowsOnlyTheHeading)
{
    // Without the table, only the heading is printed and the result is still 1. With xbios 0, the
    // result is 0.
    start("rom.vbt = no\n");
    g_options.xbios = 1;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(print_extended_bios_info(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nExtended Video BIOS Information:\n--------------------------------\n");
    g_options.xbios = 0;
    EXPECT_EQ(print_extended_bios_info(), 0);
}

TEST_F(BiosTest, AValidRomPassesBothPoints)
{
    const std::string log = run_crc("rom.size_units = 64\n");
    EXPECT_EQ(result().pass, 1u);
    EXPECT_EQ(result().test_point_count, 2u);
    EXPECT_TRUE(contains(log, "Video BIOS checksums match\nCalculated checksum is        0x"));
    const std::size_t at = log.find("Calculated checksum is        0x");
    // Both prefixes are followed by the checksum's two hex digits. "Calculated checksum is
    // 0x" is 32 characters long and "stored checksum is 0x" is 21, so the two substrings compare
    // the calculated and the stored digits.
    EXPECT_EQ(log.substr(at + 32, 2), log.substr(log.find("stored checksum is 0x") + 21, 2));
}

TEST_F(BiosTest, AWrongChecksumFailsTheSecondPoint)
{
    const std::string log = run_crc("rom.valid_checksum = no\n");
    EXPECT_EQ(result().pass, 0u);
    EXPECT_EQ(result().width, 1u);
    // With valid_checksum off, the expected value is one more than the calculated one modulo 256.
    // For example, a calculated 0xFF expects 0x00.
    EXPECT_EQ(result().correct, (result().actual + 1) & 0xFF);
    EXPECT_STREQ(result().failing_description, "Video BIOS checksum (expected vs calculated).");
    EXPECT_TRUE(contains(log, "Video BIOS checksums do not match\n"));
}

TEST_F(BiosTest, AMissingSignatureStopsBeforeTheChecksum)
{
    start();
    pc_->memory().load(0xC0000, std::vector<std::uint8_t>(0x200, 0));
    test_bios_crc(nullptr);
    const std::string log = log_text();
    // Zeroed memory fails the signature point (0xAA55 against 0), and the run stops there with one
    // point.
    EXPECT_EQ(result().test_point_count, 1u);
    EXPECT_EQ(result().correct, 0xAA55u);
    EXPECT_EQ(result().actual, 0u);
    EXPECT_FALSE(contains(log, "checksums"));
}

TEST_F(BiosTest, WithoutHaltOnErrorAnInvalidRomNeverMatches)
{
    start();
    // With halt_on_error off, the missing signature does not stop the run. The second point runs
    // and fails with "No valid video BIOS image".
    g_options.halt_on_error = 0;
    pc_->memory().load(0xC0000, std::vector<std::uint8_t>(0x200, 0));
    test_bios_crc(nullptr);
    const std::string log = log_text();
    EXPECT_EQ(result().test_point_count, 2u);
    EXPECT_EQ(result().pass, 0u);
    EXPECT_STREQ(result().failing_description, "Video BIOS checksum (expected vs calculated).");
    EXPECT_STREQ(result().additional_text, "No valid video BIOS image");
    EXPECT_FALSE(contains(log, "checksums match"));
}
