// The EDID decoder over the simulated monitor's hand-built structures.

#include "diagnostics/checks/EdidDecoder.h"
#include "host/sim/MonitorInstall.h"

#include "InfoFixture.h"

#include <vector>

namespace {

// SetUp calls start once, so a test that decodes more than once calls reset_test_run_state and
// start itself before each run; otherwise log_text would hold the earlier runs' text as well.
class EdidTest : public InfoTest {
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        start();
    }
    // Checks the result code first, then returns the whole log written since the last start. The
    // failing cases expect an empty string, so a refused block must write nothing at all.
    std::string decode(const std::vector<std::uint8_t>& edid, int expected)
    {
        EXPECT_EQ(decode_edid(edid), expected);
        return log_text();
    }
    // The last byte is zeroed first so that its old value does not enter the sum it replaces; the
    // new value is the negation of edid_checksum over the rest. It works on the whole vector, so
    // for the 256-byte 2.0 structure it sets byte 255, not byte 127.
    static void seal(std::vector<std::uint8_t>& edid)
    {
        edid.back() = 0;
        edid.back() = static_cast<std::uint8_t>(0 - edid_checksum(edid.data(), 0, edid.size()));
    }
};

}  // namespace

// Decodes the simulator's 1.3 block unchanged and checks each section of the log in decoding
// order: structure, maker, input, features, color, established, standard and the four descriptors.
TEST_F(EdidTest, TheHandBuiltBlockDecodesInFull)
{
    const std::string log = decode(sim::build_monitor_edid13(), 0);
    EXPECT_TRUE(contains(log, "EDID Structure Information:\n\tVersion:\t1.3\n\tChecksum:\t"));
    EXPECT_TRUE(contains(log, "\nManufacturer Information:\n\tEISA Code:\tQKT\n\tModel Code:\t1A2Bh (6699 dec)\n"
                              "\tSerial Number:\t12345678\n\tDate (Wk/Yr):\t12/2007\n"))
        << log;
    EXPECT_TRUE(contains(log, "\tSignal Type:\tAnalog\n\tSignal Level:\tReference White Above Blank:   0.700\n"
                              "\t\t\tLevel of Sync Tip Below Blank: 0.300\n"
                              "\t\t\tVoltage:                       1.000 V p-p\n"
                              "\t\t\tBlank-to-black setup or pedestal is not expected.\n"
                              "\t\t\tSeparate syncs is supported.\n"));
    EXPECT_TRUE(contains(log, "\tMax Image Size:\t32 cm (W) x 24 cm (H)\n\tGamma:\t\t2.20\n"
                              "\tDPMS Flags:\tStandby is supported\n\t\t\tSuspend is supported\n"
                              "\t\t\tActive Off is supported\n\tDisplay Type:\tR/G/B color\n"
                              "\t\t\tPrimary color space is not the default color space.\n"
                              "\t\t\tPreferred timing mode is indicated\n"))
        << log;
    // Chromaticity values are shown with four decimals.
    EXPECT_TRUE(contains(log, "\tRed  |0.6396|0.3301|\n"));
    EXPECT_TRUE(contains(log, "\t 640 x  480 @ 60 \n\t 800 x  600 @ 60 \n\t1024 x  768 @ 60 \n"));
    EXPECT_TRUE(contains(log, "\nStandard Timings:\n\tResolution  @ Refresh Rates (Hz)\n"
                              "\t--------------------------------\n"
                              "\t1024 x 768 @ 75\n\t800 x 600 @ 85\n\t1280 x 1024 @ 60\n\nDetailed Timings:\n"))
        << log;
    EXPECT_TRUE(contains(log, "\tDescriptor 1: Detailed Timing Descriptor\n\t\tPixel Clock:\t\t\t65.00 MHz\n"
                              "\t\tHorizontal Active Area:\t\t1024 pixels\n"
                              "\t\tHorizontal Blanking Area:\t320 pixels\n"
                              "\t\tHorizontal Sync Offset:\t\t24 pixels\n"
                              "\t\tHorizontal Sync Pulse Width:\t136 pixels\n"
                              "\t\tHorizontal Border:\t\t0 pixels\n"
                              "\t\tVertical Active Area:\t\t768 lines\n"
                              "\t\tVertical Blanking Area:\t\t38 lines\n"
                              "\t\tVertical Sync Offset:\t\t3 lines\n"
                              "\t\tVertical Sync Pulse Width:\t6 lines\n"
                              "\t\tVertical Border:\t\t0 lines\n"
                              "\t\tImage Size:\t\t\t325 x 244 mm\n"
                              "\t\tFlags:\t\t\t\tNon-Interlaced\n"
                              "\t\t\t\t\t\tNormal display (no stereo)\n"
                              "\t\t\t\t\t\tDigital separate.\n"
                              "\t\t\t\t\t\tVsync polarity: -\n"
                              "\t\t\t\t\t\tHsync polarity: -\n\n"))
        << log;
    // A clock word of 0x1D00 (low byte 0) is a timing, not a monitor descriptor.
    EXPECT_TRUE(contains(log, "\tDescriptor 2: Detailed Timing Descriptor\n\t\tPixel Clock:\t\t\t74.24 MHz\n"
                              "\t\tHorizontal Active Area:\t\t1280 pixels\n"));
    // The third descriptor carries range limits; its pixel clock byte is given in 10 MHz steps, so
    // 8 shows as 80 MHz.
    EXPECT_TRUE(contains(log, "\tDescriptor 3: \tMonitor Range Limits:\tMin Vert. Rate:\t50 Hz\n"
                              "\t\t\t\t\t\tMax Vert. Rate:\t75 Hz\n\t\t\t\t\t\tMin Horz. Rate:\t30 kHz\n"
                              "\t\t\t\t\t\tMax Horz. Rate:\t61 kHz\n\t\t\t\t\t\tMax Pixel Clk:\t80 MHz\n\n"));
    EXPECT_TRUE(contains(log, "\tDescriptor 4: \tMonitor Name:\t\tDemo Monitor\n\n"));
}

// Byte 40 is in the standard timings; flipping bit 4 without resealing leaves a bad sum, and
// decode_edid returns 2 without logging anything.
TEST_F(EdidTest, FlippingOneByteIsABadChecksum)
{
    auto edid = sim::build_monitor_edid13();
    edid[40] ^= 0x10;
    EXPECT_EQ(decode(edid, 2), "");
}

// The block is resealed, so code 1 comes from the version byte and not from the checksum; a
// 10-byte input is refused with the same code.
TEST_F(EdidTest, VersionThreeIsNotSupported)
{
    auto edid = sim::build_monitor_edid13();
    edid[18] = 3;
    seal(edid);
    EXPECT_EQ(decode(edid, 1), "");
    EXPECT_EQ(decode_edid(std::vector<std::uint8_t>(10, 0)), 1);
}

// Byte 16 is the week; both 0 and 54 drop the whole Date line, while the rest of the block still
// decodes with code 0.
TEST_F(EdidTest, WeeksOutsideTheYearHideTheDate)
{
    for (std::uint8_t week : {0, 54}) {
        auto edid = sim::build_monitor_edid13();
        edid[16] = week;
        seal(edid);
        reset_test_run_state();
        start();
        EXPECT_FALSE(contains(decode(edid, 0), "Date (Wk/Yr)")) << int{week};
    }
}

TEST_F(EdidTest, SyncKindsAndStereoModes)
{
    // The clock word 0x1964 is 6500, 65.00 MHz in 10 kHz units; the other bytes stay 0 and only
    // the flags byte 17 changes per case.
    std::uint8_t timing[18] = {0x64, 0x19};
    struct Case {
        // Bit 7 is interlacing, bits 6-5 with bit 0 pick the stereo mode, bits 4-3 the sync kind
        // and bits 2-1 its details: 0x0E is analog with bit 3 set for bipolar, bit 2 for serration
        // and bit 1 for sync on RGB; 0x5D has bits 6-5 as 10 and bit 0 set, the 2-way interleaved
        // mode with the left image on even lines.
        std::uint8_t flags;
        const char* lines;
    } cases[] = {
        {0x00, "\t\t\t\t\t\tAnalog composite.\n\t\t\t\t\t\tNo serration required.\n\t\t\t\t\t\tSync on green only.\n"},
        {0x0E, "\t\t\t\t\t\tBipolar analog composite.\n\t\t\t\t\t\tSerration required.\n\t\t\t\t\t\tSync on RGB.\n"},
        {0x12, "\t\t\t\t\t\tDigital composite.\n\t\t\t\t\t\tNo serration required.\n"
               "\t\t\t\t\t\tHsync pulses positive outside of Vsync.\n"},
        {0x5D, "\t\t\t\t\t\t2-way interleaved stereo, left image on even lines.\n"},
        {0xA0, "Interlaced\n\t\t\t\t\t\tField sequential stereo, right image on stereo sync.\n"},
        {0x61, "\t\t\t\t\t\tSide-by-side interleaved stereo.\n"},
    };
    for (const Case& c : cases) {
        reset_test_run_state();
        start();
        timing[17] = c.flags;
        print_detailed_timing(timing);
        const std::string log = log_text();
        EXPECT_TRUE(contains(log, c.lines)) << std::hex << int{c.flags} << "\n" << log;
    }
}

// The standard-timing block by revision (aspect code 0: 1:1 before 1.3, 16:10 from it on),
// and the serial number as the unsigned number it is.
TEST_F(EdidTest, StandardTimingAspectFollowsTheRevisionAndTheSerialIsUnsigned)
{
    // Entry B3 00 gives (0xB3 + 31) * 8 = 1680 pixels at aspect code 0: 1680 * 10 / 16 = 1050
    // lines from revision 3 on, 1680 lines at revision 2.
    struct Case {
        std::uint8_t revision;
        const char* line;
    } cases[] = {{3, "\t1680 x 1050 @ 60\n"}, {4, "\t1680 x 1050 @ 60\n"}, {2, "\t1680 x 1680 @ 60\n"}};
    for (const Case& c : cases) {
        reset_test_run_state();
        start();
        std::vector<std::uint8_t> edid = sim::build_monitor_edid13();
        edid[19] = c.revision;
        // Bytes 12-15 are little-endian, 0x80000001; the expected 2147483649 shows that the top
        // bit does not turn the number negative.
        edid[12] = 0x01, edid[13] = 0x00, edid[14] = 0x00, edid[15] = 0x80;
        edid[38] = 0xB3, edid[39] = 0x00;
        seal(edid);
        const std::string log = decode(edid, 0);
        EXPECT_TRUE(contains(log, "\t--------------------------------\n" + std::string(c.line))) << log;
        EXPECT_TRUE(contains(log, "\tSerial Number:\t2147483649\n")) << log;
        // Only the first standard entry is replaced, so the block's 800 x 600 @ 85 entry must
        // still be printed.
        EXPECT_TRUE(contains(log, "\t800 x 600 @ 85\n")) << "the other entries keep their lines\n" << log;
    }
}

// In the color point case, byte 5 is the index and byte 6 holds the low bits: 0x0F gives x = (0x50
// * 4 + 3) / 1024 = 0.3154 and y = (0x54 * 4 + 3) / 1024 = 0.3311, and byte 9 of 120 gives gamma
// (120 + 100) / 100 = 2.20.
TEST_F(EdidTest, MonitorDescriptorKinds)
{
    struct Case {
        std::vector<std::uint8_t> d;
        const char* text;
        // Defaults to revision 3; only the 1:1 case passes 2.
        std::uint8_t revision = 3;
    } cases[] = {
        {{0, 0, 0, 0xFA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "\tStandard Timings:\n\t\t\tResolution  @ Refresh Rates (Hz)\n\t\t\t--------------------------------\n"
         "\t\t\tNone\n"},
        // Aspect code 0 is 16:10 from revision 3 on, 1:1 before.
        {{0, 0, 0, 0xFA, 0, 0x61, 0x00, 1, 1, 0xB3, 0x00, 0, 0, 0, 0, 0, 0, 0},
         "\t\t\t--------------------------------\n\t\t\t1024 x 640 @ 60\n\t\t\t\t\t1680 x 1050 @ 60\n"},
        {{0, 0, 0, 0xFA, 0, 0x61, 0x00, 1, 1, 0xB3, 0x00, 0, 0, 0, 0, 0, 0, 0},
         "\t\t\t--------------------------------\n\t\t\t1024 x 1024 @ 60\n\t\t\t\t\t1680 x 1680 @ 60\n", 2},
        {{0, 0, 0, 0x05, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xAB},
         "\tManufacturer-Defined Data Type 05:\n\t\t\t01 02 03 04 05 06 07 08 09 0a 0b 0c ab \n"},
        {{0, 0, 0, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "\tUnknown Descriptor Type (42)\n\t\t\t00 "},
        {{0, 0, 0, 0xFF, 0, 'A', 'B', '1', 0x0A, 'X', 0, 0, 0, 0, 0, 0, 0, 0}, "\tMonitor Serial Number:\tAB1\n"},
        {{0, 0, 0, 0xFB, 0, 1, 0x0F, 0x50, 0x54, 120, 0, 0, 0, 0, 0, 0, 0, 0},
         "\tAdd. Color Point Data:\n\t\t\tWhite Point Index 1\tWhite X:\t0.3154\n"
         "\t\t\t\t\t\tWhite Y:\t0.3311\n\t\t\t\t\t\tWhite Gamma:\t2.20\n\t\t\tWhite Point Index 0"},
        {{0, 0, 0, 0xFD, 0, 50, 75, 30, 61, 255, 0, 0, 0, 0, 0, 0, 0, 0}, "\t\t\t\t\t\tMax Horz. Rate:\t61 kHz\n"},
    };
    for (const Case& c : cases) {
        reset_test_run_state();
        start();
        print_monitor_descriptor(c.d.data(), c.revision);
        const std::string log = log_text();
        EXPECT_TRUE(contains(log, c.text)) << log;
        // The range-limits case has its pixel clock byte at 255, and the test expects no Max Pixel
        // Clk line for it; none of the other kinds prints one.
        EXPECT_FALSE(contains(log, "Max Pixel Clk"));
    }
}

// The 2.0 structure spans two 128-byte halves; the checks follow its sections from maker and
// interface through the table counts to the tables themselves.
TEST_F(EdidTest, TheVersionTwoStructureDecodes)
{
    const std::string log = decode(sim::build_monitor_edid20(), 0);
    EXPECT_TRUE(contains(log, "EDID Structure Information:\n\tVersion:\t2.0\n"));
    EXPECT_TRUE(contains(log, "\tEISA Code:\tQKT\t\t\tQuokkat Displays\n"
                              "\tModel Code:\t1A2Ch (6700 dec)\tQK-1500 Panel\n"
                              "\tSerial Number:\tSN0042\n\tDate (Wk/Yr):\t20/2007\n"))
        << log;
    EXPECT_TRUE(contains(log, "\nDisplay Interface Information:\n    Primary Interface:\n"
                              "\tPhysical Conn.:\tVESA FPDI-2\n\tVideo Int'face:\tLVDS\n\tRecvr count:\t2\n"
                              "\tChannel speed:\t25 to 65 MHz\n\tI'face format:\tPseudo 18-bit RGB TFT\n"
                              "\tDisplay enable polarity is active high\n"
                              "\tData transferred on rising edge of shift clock\n\tColor Encoding:\tRGB\n"
                              "\tBit depths (0 = unknown):\n\t\t\tSub-channel 0:\t6\n"))
        << log;
    // The simulator's structure sets up only a primary interface, so no Secondary Interface
    // section may appear.
    EXPECT_FALSE(contains(log, "Secondary Interface"));
    EXPECT_TRUE(contains(log, "\tTechnology:\tLCD-TFT\n\tMajor Characteristics:\n\t\t\tColor\n"));
    EXPECT_TRUE(contains(log, "\tRise time:\t5 * 10e-2 seconds\n\tFall time:\t5 * 10e-3 seconds\n"));
    EXPECT_TRUE(contains(log, "\tMax. Luminance:\t150 cd/m^2\n\tOffset:\t\t+0\n\tWhite gamma:\t2.20\n"
                              "\tAdjustable gamma is not supported\n\tDisplay conforms to standard RBG model\n"))
        << log;
    EXPECT_TRUE(contains(log, "\tMaximum Image Size (horz x vert):\t304 x 228 mm\n"
                              "\tMaximum addressibility (horz x vert):\t1024 x 768 pixels\n"
                              "\tDot/Pixel pitch (horz x vert):\t\t0.30 x 0.30 mm\n"));
    EXPECT_TRUE(contains(log, "\nGTF support:\n\tGTF set 1:\t\t\tNo GTF support\n"
                              "\tGTF set 2:\t\t\tStandard CRT parameters\n"));
    EXPECT_TRUE(contains(log, "\nTable counts:\n\tLuminance:\t\t\t0\n\tFrequency ranges:\t\t1\n"
                              "\tDetailed range limits:\t\t0\n\tTiming codes:\t\t\t1\n\tDetailed timings:\t\t1\n"));
    EXPECT_TRUE(contains(log, "\nFrequency range limits #1:\n\tMin. frame/field rate:\t\t56 Hz\n"));
    EXPECT_TRUE(contains(log, "\nTiming Code #1:\n\tActive pixels per line:\t\t1024\n\tRefresh rate:\t\t\t60 Hz\n"));
    EXPECT_TRUE(contains(log, "Detailed Timing Descriptor\n\t\tPixel Clock:\t\t\t65.00 MHz\n"));
}

// The 2.0 structure's first half alone is refused with code 2 and an empty log.
TEST_F(EdidTest, AVersionTwoStructureNeedsBothHalves)
{
    auto edid = sim::build_monitor_edid20();
    edid.resize(128);
    EXPECT_EQ(decode(edid, 2), "");
}

// The counts are pushed to their maximum, so the tables they describe add up to more than the
// structure holds. The decode must still return 0 and print whatever fits, up to the 31st
// luminance value. Setting byte 0x41 to an analog interface makes the range limits print the pixel
// clock line for that interface.
TEST_F(EdidTest, TableCountsNeverReachPastTheStructure)
{
    auto edid = sim::build_monitor_edid20();
    edid[0x7E] = 0xFF;   // luminance table, 7 frequency ranges, 15 range limits
    edid[0x7F] = 0xFF;   // 31 timing codes, 7 detailed timings
    edid[0x80] = 0x9F;   // 31 luminance entries of three bytes
    edid[0x41] = 0x10;   // an analog primary interface
    seal(edid);
    const std::string log = decode(edid, 0);
    EXPECT_TRUE(contains(log, "\nLuminance Table:\n\tSub-channel:\t   0\t   1\t   2\n"));
    EXPECT_TRUE(contains(log, "\tValue #31:\t"));
    EXPECT_TRUE(contains(log, "\nFrequency range limits #"));
    EXPECT_TRUE(contains(log, "\t\t\tUse of pixel clock is not supported.\n"));
}

// With the table area zeroed and one range limit counted, every value in it prints as zero. Only
// byte 26 of the entry sets flags, and the flag lines it produces depend on the primary interface.
TEST_F(EdidTest, RangeLimitsFollowThePrimaryInterface)
{
    auto edid = sim::build_monitor_edid20();
    edid[0x7E] = 0x01;   // one detailed range limit, nothing else
    edid[0x7F] = 0x00;
    std::fill(edid.begin() + 0x80, edid.end(), 0);
    edid[0x80 + 26] = 0x0A;   // LP polarity high, both edges
    // Resealed after the edits, so the checksum still holds and decode returns 0.
    seal(edid);
    const std::string log = decode(edid, 0);
    EXPECT_TRUE(contains(log, "\nDetailed Timing Descriptor\n\t\tMin. Pixel Clock:\t\t0.00 MHz\n"));
    EXPECT_TRUE(contains(log, "\t\tMax. Vert. Sync Pulse Width:\t0 pixels\n"));
    EXPECT_TRUE(contains(log, "\t\t\t\t\t\tLP polarity is active high\n\t\t\t\t\t\tFLM polarity is active low\n"
                              "\t\t\t\t\t\tData transferred on both\n\t\t\t\t\t\tedges of shift clock\n"))
        << log;
}
