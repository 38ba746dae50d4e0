// The framework on the simulated PC: its ticks, its keyboard and its Ctrl-C.

#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"

#include "host/sim/DefaultMachine.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class SimulatedPcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_test_run_state();
        g_options = default_options(0);
        set_file_name(g_file_names.log, folder_.file("PRAXOTEK.LOG").c_str());
        set_file_name(g_file_names.metrics, folder_.file("METRICS.LOG").c_str());
        auto pc = sim::build_default_machine();
        pc_ = pc.get();
        backend_ = std::make_unique<dos::scoped_backend>(std::move(pc));
        install_break_handler(1, 0);
    }
    void TearDown() override
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        reset_test_run_state();
        reset_file_names();
        backend_.reset();
    }

    TempFolder folder_;
    sim::machine* pc_ = nullptr;
    std::unique_ptr<dos::scoped_backend> backend_;
};

} // namespace

TEST_F(SimulatedPcTest, ScriptedCtrlCEndsTheRunAsAUserBreak)
{
    ::testing::internal::CaptureStdout();
    begin_test_run();
    begin_subsection("Memory Information (memory_info) ");
    begin_subtest("Sizes");
    EXPECT_EQ(report_test_point(TestPoint{1, 0, 0, 4, "size", nullptr, 1}), 1);
    pc_->keys().type(sim::keyboard::ctrl_c);
    EXPECT_EQ(report_test_point(TestPoint{1, 0, 0, 4, "size", nullptr, 1}), 0);
    EXPECT_EQ(end_subtest(), 1);
    EXPECT_EQ(end_subsection(), 1);
    EXPECT_EQ(end_test_run(), 0u);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(screen.find("\nThe testing was aborted by the user.\n"), std::string::npos) << screen;
    EXPECT_EQ(pc_->keys().pending(), 0u);   // the scripted Ctrl-C was taken, and raised the break
    // The ticks follow the machine's clock: the subsection took some, never a negative time.
    const SubsectionResult& r = g_test_run.current;
    EXPECT_GE(r.end_tick, r.start_tick);
    EXPECT_GE(g_test_run.run_end_tick, g_test_run.run_start_tick);
    EXPECT_NE(read_file(folder_.file("METRICS.LOG")).find("Memory Information (memory_info)"), std::string::npos);
}

TEST_F(SimulatedPcTest, YesNoKeyTakesTheScriptThenTheDefaultKey)
{
    pc_->keys().type_text("qN");
    EXPECT_EQ(wait_yes_no_key(), 'n');
    EXPECT_EQ(wait_yes_no_key(), 'y'); // the script is used up: the default key answers
}
