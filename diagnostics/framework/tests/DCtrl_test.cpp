// Display control on the simulated PC: the option word, the device table in the log, the
// runs per device and the switches through the video BIOS.

#include "diagnostics/framework/DCtrl.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"

#include "diagnostics/platform/VbeServices.h"

#include "host/dos/Clock.h"
#include "host/dos/Dpmi.h"
#include "host/sim/DefaultMachine.h"

#include "Golden.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

namespace {

// What the fake handler saw: the active device word at each run.
std::vector<std::uint16_t> g_runs;
std::int32_t g_stop_after = 0; // stop at this run (1-based); 0 never

// Asks the video BIOS, with int 10h, AX=5F64h and BX=0100h, and returns CX: the active device word
// that the handler records.
std::uint16_t active_devices()
{
    dos::rm_registers r;
    r.set_ax(0x5F64);
    r.set_bx(0x0100);
    dos::dpmi_simulate_real_mode_interrupt(0x10, r);
    return r.cx();
}

std::int32_t recording_handler(TestEntry*)
{
    g_runs.push_back(active_devices());
    // Returns 1, the stop flag, once g_stop_after runs have been recorded; with g_stop_after at 0
    // it always returns 0.
    return g_stop_after != 0 && static_cast<std::int32_t>(g_runs.size()) >= g_stop_after ? 1 : 0;
}

// The display word of the option "-o display DEV:OPT".
constexpr std::uint32_t display(std::uint32_t dev, std::uint32_t opt) { return (dev << 16) | (opt << 24); }

class DCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with a fresh run state, default options and log files in its own
        // folder. Metrics are off, so only the log is checked.
        reset_test_run_state();
        g_options = default_options(0);
        set_file_name(g_file_names.log, folder_.file("PRAXOTEK.LOG").c_str());
        set_file_name(g_file_names.metrics, folder_.file("METRICS.LOG").c_str());
        g_options.metrics = 0;
        g_runs.clear();
        g_stop_after = 0;
        std::strcpy(row4_.name, "memory_stuck_bit");
        row4_.enabled = 1;
        row4_.handler = recording_handler;
        row4_.display_class = DISPLAY_CLASS_PER_DEVICE;
        // row2_ is a copy of row4_ with its own name and the run-once class; both call
        // recording_handler.
        row2_ = row4_;
        std::strcpy(row2_.name, "pci_info");
        row2_.display_class = DISPLAY_CLASS_ONCE;
    }
    void release_stdout()
    {
        // A capture is ended only when one is open; TearDown calls this too, so a capture still
        // open when a test stops is closed.
        if (capturing_)
            ::testing::internal::GetCapturedStdout();
        capturing_ = false;
    }
    void TearDown() override
    {
        release_stdout();
        // The break handlers installed by start go back to the default, so they do not carry into
        // the next test.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        reset_test_run_state();
        reset_file_names();
        backend_.reset();
    }

    // A simulated PC with these settings, and an open run.
    void start(const std::string& settings)
    {
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        // An ASSERT in a void helper returns only from start. The test body still goes on, but the
        // failure is recorded.
        ASSERT_TRUE(parsed) << error;
        auto pc = sim::build_machine(*parsed, error);
        ASSERT_TRUE(pc) << error;
        backend_ = std::make_unique<dos::scoped_backend>(std::move(pc));
        // Passing 1 resets the break count and installs the handlers before the run begins.
        install_break_handler(1, 0);
        begin_test_run();
        // The log size after begin_test_run marks the end of the title block, so run_log shows
        // only what each test adds.
        log_start_ = log_text().size();
    }
    std::uint32_t finish()
    {
        ::testing::internal::CaptureStdout();
        capturing_ = true;
        // end_test_run prints to the screen, so stdout is captured around it and thrown away; the
        // tests check the count it returns.
        const std::uint32_t failed = end_test_run();
        release_stdout();
        return failed;
    }

    std::string log_text() const { return read_file(folder_.file("PRAXOTEK.LOG")); }
    // The log written since the run's title block.
    std::string run_log() const { return log_text().substr(log_start_); }
    // The expected text goes through crlf before the search, because the log's line ends are CR
    // LF.
    bool logged(const std::string& text) const { return run_log().find(crlf(text)) != std::string::npos; }

    TempFolder folder_;
    std::unique_ptr<dos::scoped_backend> backend_;
    std::size_t log_start_ = 0;
    bool capturing_ = false;
    TestEntry row4_{};
    TestEntry row2_{};
};

} // namespace

TEST_F(DCtrlTest, WithoutTheDisplayOptionEveryRowRunsOnce)
{
    start("");
    {
        // With DISPLAY_NONE the object is not valid, and each row runs once on the initial
        // outputs, 0x0001 here.
        DCtrl displays(DISPLAY_NONE);
        EXPECT_EQ(displays.valid(), 0u);
        EXPECT_EQ(displays.RunEntry(&row4_), 0);
        EXPECT_EQ(displays.RunEntry(&row2_), 0);
    }
    EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001, 0x0001}));
    EXPECT_EQ(run_log(), "") << "no table without the option";
    EXPECT_EQ(finish(), 0u);
}

TEST_F(DCtrlTest, CrtAndEfpCycleAClassFourRowAndRunAClassTwoRowOnce)
{
    start("video.support_devices = 0x0505\n");
    {
        // Support word 0x0505 with devices 5: the option word's low 16 bits hold 0x0500, and the
        // per-device row runs first on 0x0001 and then on 0x0400.
        DCtrl displays(display(5, 0));
        EXPECT_EQ(displays.option_word() & 0xFFFF, 0x0500u);
        EXPECT_EQ(displays.RunEntry(&row4_), 0);
        EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001, 0x0400}));
        const std::string cycled = run_log();
        // The CRT announcement is logged before the EFP one, in run order.
        EXPECT_LT(cycled.find("Following test running on CRT "),
                  cycled.find("Following test running on External Flat Panel "));
        EXPECT_EQ(displays.RunEntry(&row2_), 0);
        EXPECT_EQ(g_runs.size(), 3u);
        // The run-once row adds a third run but no log lines.
        EXPECT_EQ(run_log(), cycled) << "a class-2 row runs without announcement";
    }
    // Once displays goes out of scope, the active word is back to 0x0001.
    EXPECT_EQ(active_devices(), 0x0001) << "the initial outputs come back";
    EXPECT_EQ(finish(), 0u);
}

TEST_F(DCtrlTest, ComboInclusionAddsCrtAndEfpAfterTheCycle)
{
    start("video.support_devices = 0x0505\n");
    // display(5, 2) is 5<<16 | 2<<24 = 0x02050000.
    DCtrl displays(display(5, 2));
    EXPECT_EQ(displays.RunEntry(&row4_), 0);
    // Combo inclusion adds a run on both devices, 0x0500, after the cycle over 0x0001 and 0x0400.
    EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001, 0x0400, 0x0500}));
    EXPECT_TRUE(logged("\n\n\nFollowing test running on CRT & External Flat Panel "));
    // The whole run log must match the stored dctrl_5_2.log.
    expect_golden(run_log(), "dctrl_5_2.log");
}

TEST_F(DCtrlTest, TvIsDroppedFromACombinationAndMissingDevicesAreNoted)
{
    start("video.support_devices = 0x0303\n");
    // Support 0x0303 with devices 3 and option 4: the TV leaves the combination, the note on
    // missing hardware follows, and only the CRT is left.
    DCtrl displays(display(3, 4));
    EXPECT_TRUE(logged("TV(2) device removed!  TV not available for combination displays.\n"));
    EXPECT_TRUE(logged("Note:  Some devices removed due to lack of hardware support!\n"));
    EXPECT_LT(run_log().find("TV(2) device removed!"), run_log().find("Note:  Some devices"));
    EXPECT_EQ(displays.option_word() & 0xFFFF, 0x0001u) << "the CRT alone, in the low byte";
    EXPECT_EQ(displays.RunEntry(&row4_), 0);
    EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001}));
    EXPECT_TRUE(logged("Following test running on CRT "));
}

TEST_F(DCtrlTest, NoRestoreForcesComboAndKeepsTheRequestedOutputs)
{
    start("video.active_devices = 0x0800\n");
    {
        // Active word 0x0800 with option 1: No Restore is raised to Combo, which shows as 1|4 = 5
        // in bits 24-28. The CRT is switched on in the constructor and stays on after the object
        // is gone.
        DCtrl displays(display(1, 1));
        EXPECT_TRUE(logged("No Restore(1) mode forced Combo(4) mode.\n"));
        EXPECT_EQ((displays.option_word() >> 24) & 0x1F, 5u);
        EXPECT_EQ(active_devices(), 0x0001) << "switched at construction";
        EXPECT_EQ(displays.RunEntry(&row4_), 0);
        EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001}));
    }
    EXPECT_EQ(active_devices(), 0x0001) << "and left there";
}

TEST_F(DCtrlTest, ComboInclusionNeedsTheCycle)
{
    start("");
    // Option 6 without the cycle loses Combo Inclusion (2), which leaves 6 & ~2 = 4.
    DCtrl displays(display(1, 6));
    EXPECT_TRUE(logged("Combo Inclusion(2) option removed!  Requires Cycle option\n"));
    EXPECT_EQ((displays.option_word() >> 24) & 0x1F, 4u);
}

TEST_F(DCtrlTest, SwitchingFromTheLocalFlatPanelToTheCrtWaitsFourSeconds)
{
    // From the LFP alone (0x0800) to the CRT in either form the wait is 4000 ms. It is 0 with no
    // outputs before, with no change, or when the CRT was already on; 0x0100 to 0x0300 waits 1000
    // ms.
    EXPECT_EQ(DCtrl::settle_ms(0x0800, 0x0100), 4000u);
    EXPECT_EQ(DCtrl::settle_ms(0x0800, 0x0001), 4000u);
    EXPECT_EQ(DCtrl::settle_ms(0x0100, 0x0200), 0u);
    EXPECT_EQ(DCtrl::settle_ms(0x0000, 0x0100), 0u) << "no outputs before";
    EXPECT_EQ(DCtrl::settle_ms(0x0100, 0x0100), 0u);
    EXPECT_EQ(DCtrl::settle_ms(0x0100, 0x0900), 0u) << "the CRT was on";
    EXPECT_EQ(DCtrl::settle_ms(0x0100, 0x0300), 1000u);
    EXPECT_EQ(DCtrl::settle_ms(0x0008, 0x0100), 4000u) << "LFP alone in the low byte";
    // device_byte keeps a word below 256 as it is and gives 0x0100 as 0x01.
    EXPECT_EQ(device_byte(0x00FF), 0xFF) << "a word below 256 is its low byte";
    EXPECT_EQ(device_byte(0x0100), 0x01);

    start("");
    // Devices 9 are the CRT and the LFP. The first RunEntry ends on the LFP, so the second begins
    // with the switch from LFP to CRT and must take at least 4000 ms on the simulated clock.
    DCtrl displays(display(9, 0));
    EXPECT_EQ(displays.RunEntry(&row4_), 0); // CRT, then LFP
    const std::uint32_t before = dos::clock_ms();
    g_runs.clear();
    EXPECT_EQ(displays.RunEntry(&row4_), 0); // LFP -> CRT waits
    EXPECT_GE(dos::clock_ms() - before, 4000u);
    EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001, 0x0800}));
}

TEST_F(DCtrlTest, FailedSwitchIsAFailedTestPointAndTheRunGoesOn)
{
    // display.fail_switch = 0x0400 makes the switch to the EFP fail. RunEntry still returns 0, the
    // failure is logged, and end_test_run counts it.
    start("video.support_devices = 0x0505\ndisplay.fail_switch = 0x0400\n");
    {
        DCtrl displays(display(5, 0));
        EXPECT_EQ(displays.RunEntry(&row4_), 0);
        EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001})) << "the CRT run happens, the EFP one not";
        EXPECT_TRUE(logged("Set Display Device failed!  Test not run.\n"));
    }
    EXPECT_EQ(finish(), 1u) << "the failed switch counts as a failure";
}

TEST_F(DCtrlTest, TheFirstRunThatAsksToStopEndsTheRow)
{
    start("video.support_devices = 0x0505\n");
    // Stopping after one run makes RunEntry return 1 at once; neither the EFP run nor the combo
    // run follows.
    g_stop_after = 1;
    DCtrl displays(display(5, 2));
    EXPECT_EQ(displays.RunEntry(&row4_), 1);
    EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001})) << "the CRT word 0x0100 goes to the BIOS as 0x0001";
}

TEST_F(DCtrlTest, ClassFourRowsRunOnceOnTheInitialOutputsWithOptionEight)
{
    start("video.support_devices = 0x0505\n");
    // Option 8 runs a per-device row once, on the initial outputs.
    DCtrl displays(display(5, 8));
    EXPECT_EQ(displays.RunEntry(&row4_), 0);
    EXPECT_EQ(g_runs, (std::vector<std::uint16_t>{0x0001}));
}

TEST_F(DCtrlTest, ForcedDetectionProbesEveryDevice)
{
    start("video.support_devices = 0x0D01\nvideo.active_devices = 0x0001\n");
    // Devices 15 with forced detection (16) on support 0x0D01 give a support word of 0x0D0D, and
    // the initial outputs are set again afterwards.
    DCtrl displays(display(15, 16));
    EXPECT_EQ(displays.support(), 0x0D0Du) << "CRT, EFP and LFP switch; TV does not";
    EXPECT_EQ(active_devices(), 0x0001) << "the initial outputs are set again";
    EXPECT_EQ(displays.option_word() & 0xFFFF, 0x0D00u);
}

TEST_F(DCtrlTest, FailingQueryRunsEveryRowOnce)
{
    // When the 5F64h query fails, the object is not valid, a row runs once, and
    // current_devices_high gives 2.
    start("video.fail.5F64 = always\n");
    DCtrl displays(display(5, 0));
    EXPECT_EQ(displays.valid(), 0u);
    EXPECT_EQ(displays.RunEntry(&row4_), 0);
    EXPECT_EQ(g_runs.size(), 1u);
    EXPECT_EQ(current_devices_high(), 2);
}

TEST_F(DCtrlTest, CurrentDevicesHigh)
{
    start("");
    // current_devices_high is 0 on the default machine and 1 after the active word is set to
    // 0x0800.
    EXPECT_EQ(current_devices_high(), 0);
    ASSERT_EQ(set_display_devices(0x0800), 1);
    EXPECT_EQ(current_devices_high(), 1);
}

TEST_F(DCtrlTest, APendingUserBreakStopsBeforeTheHandler)
{
    start("video.support_devices = 0x0505\n");
    // A break counted before the run makes RunEntry return 1 for both a plain and a cycling
    // object; the handler is never called.
    g_test_run.user_break_count = 1;
    DCtrl plain(DISPLAY_NONE);
    EXPECT_EQ(plain.RunEntry(&row2_), 1);
    DCtrl cycling(display(5, 0));
    EXPECT_EQ(cycling.RunEntry(&row4_), 1);
    EXPECT_TRUE(g_runs.empty());
}
