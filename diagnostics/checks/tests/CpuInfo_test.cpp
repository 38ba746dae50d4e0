// The processor information test over simulated processors.

#include "diagnostics/checks/CpuInfo.h"
#include "diagnostics/checks/InfoTests.h"

#include "InfoFixture.h"

namespace {

// Starts the simulated machine with the given settings text, runs the processor test and returns
// what it logged.
class CpuInfoTest : public InfoTest {
protected:
    std::string run(const std::string& settings = "")
    {
        start(settings);
        // The processor test is expected to return 0 in every scenario run through this helper.
        EXPECT_EQ(test_cpu_info(nullptr), 0);
        return log_text();
    }
};

}  // namespace

TEST_F(CpuInfoTest, TheDefaultProcessorIsDescribedInFull)
{
    // The default processor shows ratio 20 with a 100 MHz bus (2.00 GHz) and a front side bus of
    // four times the bus, 400 MHz. Serial number and feature flags stay hidden unless enabled.
    const std::string log = run();
    EXPECT_TRUE(contains(log, "\tVendor ID:\t\tGenuineQuarn\n"
                              "\tType:\t\t\t0\t\t\n"
                              "\tFamily:\t\t\t6\n"
                              "\tModel:\t\t\t15\n"
                              "\tStepping:\t\t2\n"
                              "\n\tCPU Brand String:\tQuarn(R) Simulated Processor 2.00GHz\n"
                              "\tCPU Frequency:\t\t2.00 GHz\n"
                              "\tCore Ratio:\t\t20\n"
                              "\tBus Speed:\t\t100 MHz\n"
                              "\tFront Side Bus:\t\t400 MHz\n"))
        << log;
    EXPECT_FALSE(contains(log, "Serial Number"));
    EXPECT_FALSE(contains(log, "CPU Feature Flags"));
}

TEST_F(CpuInfoTest, AnotherVendorShowsOnlyItsVendorAndNoRegisterIsRead)
{
    // A vendor string other than the default stops the output after the vendor line, so no family
    // or clock lines appear.
    const std::string log = run("cpu.vendor = OtherVendor!\n");
    EXPECT_TRUE(contains(log, "\tVendor ID:\t\tOtherVendor!\n"));
    EXPECT_FALSE(contains(log, "Family"));
    EXPECT_FALSE(contains(log, "CPU Frequency"));
}

TEST_F(CpuInfoTest, Family6ClockCodeFourAndRatioNineIsThreeGigahertz)
{
    // Ratio 9 comes from 0x0900 (bits 8 to 15), and clock code 4 selects a 333 MHz bus. 9 x 333 =
    // 2997 prints as 3.00 GHz, and the front side bus is 4 x 333 = 1332.
    const std::string log = run("cpu.msr.CD = 4\ncpu.msr.198 = 0x0900\n");
    EXPECT_TRUE(contains(log, "\tCPU Frequency:\t\t3.00 GHz\n\tCore Ratio:\t\t9\n\tBus Speed:\t\t333 MHz\n"
                              "\tFront Side Bus:\t\t1332 MHz\n"))
        << log;
}

TEST_F(CpuInfoTest, Family15WithBit18ShowsZeroMegahertz)
{
    // Signature 0xF29 is family 15, with the ratio 14 taken from the top byte of 0x0E040000. Bit
    // 18 (0x00040000) gives a zero bus clock, matching family15_bus_clock below, so every clock
    // figure prints as 0 MHz.
    const std::string log = run("cpu.signature = 0xF29\ncpu.msr.2C = 0x0E040000\n");
    EXPECT_TRUE(contains(log, "\tFamily:\t\t\t15\n"));
    EXPECT_TRUE(contains(log, "\tCPU Frequency:\t\t0 MHz\n\tCore Ratio:\t\t14\n\tBus Speed:\t\t0 MHz\n"
                              "\tFront Side Bus:\t\t0 MHz\n"))
        << log;
}

TEST_F(CpuInfoTest, AMissingClockRegisterLeavesOutTheClockLines)
{
    // Setting a register to none makes it unreadable, and the clock lines are then left out rather
    // than shown as zero.
    EXPECT_FALSE(contains(run("cpu.msr.CD = none\n"), "CPU Frequency"));
}

TEST_F(CpuInfoTest, Family15WithoutItsRegisterLeavesOutTheClockLines)
{
    EXPECT_FALSE(contains(run("cpu.signature = 0xF29\n"), "CPU Frequency"));
}

TEST_F(CpuInfoTest, BrandIndicesPickTheProductName)
{
    struct Case {
        const char* settings;
        const char* line;
    } cases[] = {
        {"cpu.brand_index = 13\n", "\tCPU Brand String:\tUnknown genuine Quarn processor\n"},
        {"cpu.brand_index = 3\ncpu.signature = 0x6B1\n", "\tCPU Brand String:\tQuarn(R) Value Processor\n"},
        {"cpu.brand_index = 3\ncpu.signature = 0x6B2\n", "\tCPU Brand String:\tQuarn(R) Workstation Processor\n"},
        {"cpu.brand_index = 3\ncpu.signature = 0xF13\n", "\tCPU Brand String:\tUnknown genuine Quarn processor\n"},
        {"cpu.brand_index = 9\ncpu.signature = 0x6B2\n", "\tCPU Brand String:\tUnknown genuine Quarn processor\n"},
        {"cpu.brand_index = 14\ncpu.signature = 0xF11\n", "\tCPU Brand String:\tQuarn(R) Server Processor MP\n"},
        {"cpu.brand_index = 22\n", "\tCPU Brand String:\tQuarn(R) Simulated Processor 2.00GHz\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each run starts the machine again, so the shared run state is reset between cases within
        // one test.
        reset_test_run_state();
        EXPECT_TRUE(contains(run(c.settings), c.line));
    }
}

// The default model is 15, at least 8, so a Brand ID line is placed between Model and Stepping.
TEST_F(CpuInfoTest, ModelEightOrAboveShowsTheBrandIndex)
{
    const std::string log = run("cpu.brand_index = 2\n");
    EXPECT_TRUE(contains(log, "\tModel:\t\t\t15\n\tBrand ID:\t\t2\n\tStepping:\t\t2\n"));
}

TEST_F(CpuInfoTest, TypeNamesFollowTheSignature)
{
    // The type field comes from bits 12 and 13 of the signature: 0x1632 is type 1 and 0x2632 is
    // type 2. 0x0522 shows type 0 yet is still named Overdrive Processor, so the name depends on
    // more than the type field.
    EXPECT_TRUE(contains(run("cpu.signature = 0x1632\n"), "\tType:\t\t\t1\t\tOverdrive Processor\n"));
    reset_test_run_state();
    EXPECT_TRUE(contains(run("cpu.signature = 0x2632\n"), "\tType:\t\t\t2\t\tUpgrade in Dual Processor System\n"));
    reset_test_run_state();
    EXPECT_TRUE(contains(run("cpu.signature = 0x0522\n"), "\tType:\t\t\t0\t\tOverdrive Processor\n"));
}

TEST_F(CpuInfoTest, TheSerialNumberShowsSixGroups)
{
    // Feature bit 18 (0x00040000) enables the serial number. The first group 1651 is the signature
    // 0x673 in decimal, and the remaining groups are the 16-bit halves of the last two leaf-3
    // registers, low half first: 0002, 0001, then 0004, 0003.
    const std::string log =
        run("cpu.features = 0x00040000:0\ncpu.signature = 0x00000673\ncpu.leaf.3 = 0:0:0x00030004:0x00010002\n");
    EXPECT_TRUE(contains(log, "\tSerial Number:\t\t\t1651-0000-0002-0001-0004-0003\n")) << log;
}

TEST_F(CpuInfoTest, LeavesAboveTheMaximumAreNotUsed)
{
    // With the maximum standard leaf at 0, family data is not read. An extended maximum of
    // 0x80000000 leaves the brand string empty.
    const std::string log = run("cpu.max_leaf = 0\ncpu.max_extended_leaf = 0x80000000\n");
    EXPECT_TRUE(contains(log, "\tVendor ID:\t\tGenuineQuarn\n\n\tCPU Brand String:\t\n")) << log;
    EXPECT_FALSE(contains(log, "Family"));
    EXPECT_FALSE(contains(log, "CPU Frequency"));
}

TEST_F(CpuInfoTest, XcpuListsTheFeatureFlags)
{
    start();
    // The option is set after start so the flag listing is enabled for this run only.
    g_options.xcpu = 1;
    ::testing::internal::CaptureStdout();
    test_cpu_info(nullptr);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "\n\tCPU Feature Flags:\n\t------------------\n"
                              "\t  Floating Point Unit On-Chip:       Yes\n"
                              "\t  Virtual 8086 Mode Enhance:         No\n"))
        << log;
    EXPECT_TRUE(contains(log, "\t  Machine Check Arhitecture:         No\n"));
    EXPECT_TRUE(contains(log, "\t  Context ID:                        No\n"));
    EXPECT_TRUE(contains(log, "\t  Enhanced Clock-Speed Control:      Yes\n"));
    // The log lists 32 flags, one per indented line. The screen packs them eight to a row under
    // short names.
    EXPECT_EQ(count(log, "\t  "), 32u);
    EXPECT_TRUE(contains(screen, "\nCPU Feature Flags:\n"
                                 "  FPU: Y    VME: N     DE: N    PSE: N    TSC: Y    MSR: Y    PAE: N    MCE: N\n"
                                 "  CX8: Y   APIC: N    SEP: N   MTRR: N    PGE: Y    MCA: N   CMOV: Y    PAT: N\n"))
        << screen;
    EXPECT_TRUE(contains(screen, " SSE2: Y     SS: N     MT: N     TM: N   SBFR: N    ECS: Y    TM2: Y    CID: N\n"))
        << screen;
}

TEST(CpuClocks, BusClockTables)
{
    // Family 6 codes index a table: 0 gives 266, 6 gives 400, and 0x0F gives 0.
    EXPECT_EQ(family6_bus_clock(0), 266);
    EXPECT_EQ(family6_bus_clock(0x0F), 0);
    EXPECT_EQ(family6_bus_clock(6), 400);
    EXPECT_EQ(family15_bus_clock(0x00040000, 0xF29), 0);
    // Family 15 selects the bus from bits 16 to 18 of the register, and the signature changes the
    // meaning: code 0 is 100 on 0xF29 but 267.67 on 0xF30.
    EXPECT_EQ(family15_bus_clock(0x00010000, 0xF29), 133.33);
    EXPECT_EQ(family15_bus_clock(0x00030000, 0xF29), 166.67);
    EXPECT_EQ(family15_bus_clock(0, 0xF29), 100);
    EXPECT_EQ(family15_bus_clock(0, 0xF30), 267.67);
}

TEST(CpuClockEstimate, AveragesSnapToKnownClocks)
{
    // Measured values snap to the nearest known clock. 1950, midway between 1900 and 2000, goes
    // down to 1900, while 3300 is kept as is.
    EXPECT_EQ(nearest_known_clock(2395), 2400u);
    EXPECT_EQ(nearest_known_clock(2405), 2400u);
    EXPECT_EQ(nearest_known_clock(1998), 2000u);
    EXPECT_EQ(nearest_known_clock(1950), 1900u);
    EXPECT_EQ(nearest_known_clock(3215), 3200u);
    EXPECT_EQ(nearest_known_clock(3300), 3300u);
}

TEST(CpuClockEstimate, ElapsedTimeAcrossTheMinuteAndZero)
{
    // Times are hundredths within a minute, so elapsed time wraps at 6000: 5990 to 40 is 10 + 40 =
    // 50.
    EXPECT_EQ(elapsed_hundredths(5990, 40), 50u);
    EXPECT_EQ(elapsed_hundredths(100, 150), 50u);
    // Zero elapsed time yields 0 instead of dividing. 10^9 cycles in 50 hundredths is 2000 MHz.
    EXPECT_EQ(clock_estimate(1000000000, 0), 0u);
    EXPECT_EQ(clock_estimate(1000000000, 50), 2000u);
    EXPECT_EQ(clock_estimate(1000130000, 50), 2000u);  // remainder 13 of 50: not above 25
    // A remainder of 26 is above half of 50, so the estimate rounds up to 2001.
    EXPECT_EQ(clock_estimate(1000260000, 50), 2001u);
}

TEST_F(InfoTest, TheEstimateOnTheSimulatedProcessorIsItsClock)
{
    start();
    ::testing::internal::CaptureStdout();
    // On the simulated 2 GHz processor the estimate comes out at exactly 2000, and five lines
    // containing "start: " reach the screen.
    const std::uint32_t mhz = estimate_cpu_clock();
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(mhz, 2000u);
    EXPECT_EQ(count(screen, "start: "), 5u);
}
