// The display data channel test on the simulated PC.

#include "diagnostics/checks/InfoTests.h"

#include "InfoFixture.h"


namespace {

// Starts the simulated machine with the given settings, runs the display data channel test and
// returns the log. result() exposes the counters of the current subsection.
class DdcInfoTest : public InfoTest {
protected:
    std::string run(const std::string& settings = "")
    {
        start(settings);
        test_ddc_info(nullptr);
        return log_text();
    }
    const SubsectionResult& result() const { return g_test_run.current; }
};

}  // namespace

TEST_F(DdcInfoTest, TheDefaultMonitorAndPanelAreDescribed)
{
    // The default machine passes with two test points and logs both the monitor's EDID and the
    // flat panel data.
    const std::string log = run();
    EXPECT_EQ(result().pass, 1u);
    EXPECT_EQ(result().test_point_count, 2u);
    EXPECT_TRUE(contains(log, "DDC1 is not supported.\nDDC2 is supported at I2C address A0.\n"
                              "DDC2 is not supported at I2C address A2.\nDDC2 is not supported at I2C address A6.\n"
                              "Multiple video ports are not supported.\n"
                              "Screen is not blanked during reading of EDID table.\n"
                              "Estimated time to transfer one 128 byte EDID block: 1 second(s)\n\n"
                              "EDID Structure Information:\n"))
        << log;
    EXPECT_TRUE(contains(log, "\tMonitor Name:\t\tDemo Monitor\n"));
    EXPECT_TRUE(contains(log, "Flat Panel Information:\n\tSupplemental VBE Extension Information:\n"
                              "\t\tSignature:\t\t\tVBE/FP\n\t\tVersion:\t\t\t01.00\n"
                              "\tBasic Display Parameters & Features:\n"
                              "\t\tPanel Type:\t\t\tTFT (Active Matrix)\n\t\tType:\t\t\t\tColor\n"
                              "\t\tFlat Panel Contruction:\t\tSingle Panel\n"
                              "\t\tFlat Panel Size:\t\t1024 x 768 pixels\n"
                              "\t\tRGB Bits Per Primary:\t\t6:6:6\n\t\tReserved Bits Per Primary:\t0\n"))
        << log;
}

TEST_F(DdcInfoTest, AFailingDdcServiceFailsThePointAndStops)
{
    // When the DDC capability call fails, the test stops after its first point, recording correct
    // 1 against actual 0. No DDC level or panel lines follow.
    const std::string log = run("video.fail.4F15 = 3\n");
    EXPECT_EQ(result().pass, 0u);
    EXPECT_EQ(result().test_point_count, 1u);
    EXPECT_EQ(result().correct, 1u);
    EXPECT_EQ(result().actual, 0u);
    EXPECT_STREQ(result().failing_description, "Video BIOS get DDC Capability.");
    EXPECT_FALSE(contains(log, "DDC1"));
    EXPECT_FALSE(contains(log, "Flat Panel"));
}

TEST_F(DdcInfoTest, ABadChecksumFailsTheSecondPoint)
{
    // A bad checksum fails the second point with actual 2, the code the additional text names as a
    // bad checksum.
    run("monitor.edid_checksum = bad\n");
    EXPECT_EQ(result().pass, 0u);
    EXPECT_EQ(result().correct, 0u);
    EXPECT_EQ(result().actual, 2u);
    EXPECT_STREQ(result().additional_text, "1 = non-supported version, 2 = bad checksum");
}

TEST_F(DdcInfoTest, AFailingEdidReadGivesTheNotAvailableLines)
{
    // A failing EDID read is not a failure: the test passes with a single point and logs the
    // not-available lines instead of EDID data.
    const std::string log = run("video.fail.4F15 = 5\n");   // the second read of block 0
    EXPECT_EQ(result().pass, 1u);
    EXPECT_EQ(result().test_point_count, 1u);
    EXPECT_TRUE(contains(log, "DDC information not available.\n"
                              "CRT display does not support DDC, or is not connected.\n"));
}

TEST_F(DdcInfoTest, LevelsWithoutDdcGiveTheNotAvailableLines)
{
    // Levels that leave out both DDC1 and DDC2 take the same not-available path as a failed read,
    // with one point.
    const std::string log = run("monitor.ddc_levels = 0x04\n");
    EXPECT_TRUE(contains(log, "DDC information not available.\n"));
    EXPECT_EQ(result().test_point_count, 1u);
}

TEST_F(DdcInfoTest, APanelOnlySystemShowsThePanel)
{
    // When only a panel is present, the CRT not-available lines are still printed before the panel
    // section, and the test passes.
    const std::string log = run("video.support_devices = 0x0808\n");
    EXPECT_TRUE(contains(log, "DDC information not available.\n"
                              "CRT display does not support DDC, or is not connected.\n"
                              "Flat Panel Information:\n"));
    EXPECT_EQ(result().pass, 1u);
}

TEST_F(DdcInfoTest, WithoutAPanelThereIsNoPanelSection)
{
    EXPECT_FALSE(contains(run("video.support_devices = 0x0101\n"), "Flat Panel"));
}

TEST_F(DdcInfoTest, UnansweredPanelFunctionsAreNotSupported)
{
    // Panel functions that get no answer are each reported as Not Supported on a single line,
    // without sub-fields.
    const std::string log = run("panel.supplemental = no\npanel.info = no\n");
    EXPECT_TRUE(contains(log, "\tSupplemental VBE Extension Information:\tNot Supported\n"
                              "\tBasic Display Parameters & Features:\tNot Supported\n"));
}

TEST_F(DdcInfoTest, ASignatureWithoutNulStopsAtItsBlock)
{
    // With no terminating NUL, the signature repeats to fill its block: 64 copies of ABCD, 256
    // characters. The version line follows directly.
    const std::string log = run("panel.signature_nul = no\npanel.signature = ABCD\n");
    std::string sixty_four;
    for (int i = 0; i < 64; ++i)
        sixty_four += "ABCD";
    EXPECT_TRUE(contains(log, "\t\tSignature:\t\t\t" + sixty_four + "\n\t\tVersion:\t\t\t")) << log;
}

TEST_F(DdcInfoTest, PanelKinds)
{
    // Kind 0x12 gives a plasma, monochrome, split panel. Bits and reserved bits print as given,
    // and kind 0x14 has no known panel type name.
    const std::string log = run("panel.kind = 0x12\npanel.rgb_bits = 8:8:8\npanel.reserved_bits = 2\n");
    EXPECT_TRUE(contains(log, "\t\tPanel Type:\t\t\tPlasma\n\t\tType:\t\t\t\tMonochrome\n"
                              "\t\tFlat Panel Contruction:\t\tDual(split) Panel\n"));
    EXPECT_TRUE(contains(log, "\t\tRGB Bits Per Primary:\t\t8:8:8\n\t\tReserved Bits Per Primary:\t2\n"));
    EXPECT_TRUE(contains(run("panel.kind = 0x14\n"), "\t\tPanel Type:\t\t\tUnknown\n"));
}

TEST_F(DdcInfoTest, AVersionTwoMonitorIsReadInBothBlocks)
{
    // A version 2.0 EDID still passes and is decoded further, down to timing codes.
    const std::string log = run("monitor.edid = 2.0\n");
    EXPECT_EQ(result().pass, 1u) << log;
    EXPECT_TRUE(contains(log, "\tVersion:\t2.0\n"));
    EXPECT_TRUE(contains(log, "\nTiming Code #1:\n"));
}
