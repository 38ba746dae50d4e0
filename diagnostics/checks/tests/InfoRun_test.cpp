// The information tests in one run on the simulated PC, in the order of the test table.

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/InfoTests.h"

#include "InfoFixture.h"

namespace {

class InfoRunTest : public InfoTest {
protected:
    // Runs the six rows; returns the failed-subsection count, the screen in `screen`.
    std::uint32_t run(const std::string& settings, std::string& screen)
    {
        start(settings);
        // The log that start opened is closed, and its path is set as the run's log name, so the
        // run writes to the same file that log_text later reads.
        close_log_file();
        reset_vbe_controller_cache();
        set_file_name(g_file_names.log, (folder_ / "PRAXOTEK.LOG").string().c_str());
        set_file_name(g_file_names.metrics, (folder_ / "METRICS.LOG").string().c_str());
        // Memory is probed before the run, as MemoryInfoTest also does before calling
        // test_memory_info.
        g_cmmgr().ProbeMemory();
        ::testing::internal::CaptureStdout();
        begin_test_run();
        // The handlers get no table row here. A nonzero return stops the remaining handlers, which
        // is how the failing bios_crc row keeps ddc_info from running in the checksum test.
        for (TestHandler handler :
             {test_pci_info, test_cpu_info, test_memory_info, test_bios_info, test_bios_crc, test_ddc_info})
            if (handler(nullptr))
                break;
        const std::uint32_t failed = end_test_run();
        screen = ::testing::internal::GetCapturedStdout();
        return failed;
    }
    void TearDown() override
    {
        // The file names set in run are cleared before the base fixture's teardown runs.
        reset_file_names();
        InfoTest::TearDown();
    }
};

}  // namespace

TEST_F(InfoRunTest, TheSupportedPlatformPassesEveryInformationTest)
{
    std::string screen;
    EXPECT_EQ(run("", screen), 0u);
    EXPECT_TRUE(contains(screen, "\nAll the selected tests passed with no failures.\n")) << screen;
    const std::string log = log_text();
    for (const char* title : {"PCI Device Information (pci_info) ", "CPU Information (cpu_info) ",
                              "Memory Information (memory_info) ", "Video BIOS Information (bios_info) ",
                              "Video BIOS Tests (bios_crc) ", "Display Data Channel Information (ddc_info) "})
        EXPECT_TRUE(contains(log, title)) << title;
}

// An invalid ROM checksum fails exactly one subsection, at point 2 of the bios_crc row.
TEST_F(InfoRunTest, AWrongRomChecksumNamesTheFailingPoint)
{
    std::string screen;
    EXPECT_EQ(run("rom.valid_checksum = no\n", screen), 1u);
    EXPECT_TRUE(contains(screen, "\nThe following test failed:\n")) << screen;
    EXPECT_TRUE(contains(screen, "Video BIOS Tests (bios_crc)")) << screen;
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "  Test Point:\t\t2 - Video BIOS checksum (expected vs calculated).")) << log;
    // halt_on_error stops the run after the failing row.
    EXPECT_FALSE(contains(log, "Display Data Channel Information (ddc_info) #"));
}
