// The command ring handlers as rows of the program's own test table: the shipped table has
// no rows for them, so each test puts one in a free row and runs the program's main line
// in the test process on a simulated PC. A healthy engine passes (exit 0); a hung ring or a
// missing marker fails the row and the program exits with 2.

#include "diagnostics/ProgramRoad.h"
#include "diagnostics/TestTable.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/RingTests.h"

#include "host/sim/DefaultMachine.h"

#include "ProgramRun.h"
#include "testsupport/CaseName.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::uint32_t host_bridge_family() { return g_cmmgr().MchFamily(0); }

class RingRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_test_run_state();
        g_options = default_options(0);
        reset_file_names();
        set_file_name(g_file_names.ini, folder_.file("PRAXOTEK.INI").string().c_str());
        set_file_name(g_file_names.log, folder_.file("PRAXOTEK.LOG").string().c_str());
        set_file_name(g_file_names.metrics, folder_.file("METRICS.LOG").string().c_str());
        set_file_name(g_file_names.crc, folder_.file("PRAXOTEK.CRC").string().c_str());
    }

    void TearDown() override
    {
        close_log_file();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        reset_framework_platform();
        reset_test_table();
        reset_file_names();
        g_options = default_options(0);
        reset_test_run_state();
        destroy_global_cmmgr();
        backend_.reset();
    }

    // Runs the program on a PC set up by `settings` with one table row: `name` running
    // `handler`, the shipped rows switched off. Returns the exit code.
    int run_program(const char* name, TestHandler handler, const std::string& settings = "")
    {
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        EXPECT_TRUE(parsed) << error;
        auto pc = sim::build_machine(*parsed, error);
        EXPECT_TRUE(pc) << error;
        backend_ = std::make_unique<dos::scoped_backend>(std::move(pc));
        reset_global_cmmgr();
        set_framework_platform({host_bridge_family, get_display_mode, set_display_mode});

        reset_test_table();
        for (int i = 0; i < SHIPPED_TEST_ROWS; ++i)
            g_test_table[i].enabled = 0;
        TestEntry& row = g_test_table[SHIPPED_TEST_ROWS];
        row.enabled = 1;
        row.handler = handler;
        std::strncpy(row.name, name, TEST_NAME_SIZE - 1);
        row.display_class = DISPLAY_CLASS_ONCE;

        // A run locks its current folder: each test runs in its own, as tests run side by side.
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        const char* argv[] = {"praxotek"};
        ::testing::internal::CaptureStdout();
        const int code = praxotek_main(1, argv);
        screen_ = ::testing::internal::GetCapturedStdout();
        std::filesystem::current_path(previous);
        close_log_file();
        log_ = read_whole_file(folder_.file("PRAXOTEK.LOG"));
        return code;
    }

    ProgramFolder folder_;
    std::unique_ptr<dos::scoped_backend> backend_;
    std::string log_;
    std::string screen_;
};

TEST_F(RingRows, HealthyEnginePassesTheCommandRow)
{
    EXPECT_EQ(run_program("command_exec", test_command_exec), EXIT_PASSED) << screen_ << log_;
    EXPECT_TRUE(contains(log_, "Graphics Pipeline (command_exec) ")) << log_;
    EXPECT_TRUE(contains(log_, "Primary Ring 2 batch command execution passed")) << log_;
    EXPECT_FALSE(contains(log_, "Register Read/Write Test")) << "the shipped rows are off";
}

struct RingFault {
    const char* settings;
};

class RingRowFaults : public RingRows, public ::testing::WithParamInterface<RingFault> {};

TEST_P(RingRowFaults, CommandRowFailsAndTheProgramExitsWithTwo)
{
    EXPECT_EQ(run_program("command_exec", test_command_exec, GetParam().settings), EXIT_FAILED) << screen_;
    EXPECT_TRUE(contains(log_, "Primary Ring 0 command execution failed")) << log_;
    // The set-up's flush met the same engine and failed before the row.
    EXPECT_TRUE(contains(log_, "The following tests had failures:")) << log_;
    EXPECT_TRUE(contains(log_, "Test 001 - Outside the Test Table")) << log_;
    EXPECT_TRUE(contains(log_, "Test 002 - Graphics Pipeline (command_exec)")) << log_;
}

TEST_P(RingRowFaults, StateRowFailsAndTheProgramExitsWithTwo)
{
    EXPECT_EQ(run_program("render_3d_reg", test_render_3d_reg, GetParam().settings), EXIT_FAILED) << screen_;
    EXPECT_TRUE(contains(log_, "3d Register Subtest failed")) << log_;
}

INSTANTIATE_TEST_SUITE_P(Injected, RingRowFaults,
                         ::testing::Values(RingFault{"graphics.ring_mode = hung\n"},
                                           RingFault{"graphics.ring_mode = no_marker\n"}),
                         [](const auto& info) {
                             // the ring mode the settings line sets: "graphics.ring_mode = hung\n" gives "hung"
                             const std::string_view line = info.param.settings;
                             return case_name::words(line.substr(line.rfind('=') + 1));
                         });

TEST_F(RingRows, StateRowPassesOnAHealthyEngine)
{
    EXPECT_EQ(run_program("render_3d_reg", test_render_3d_reg), EXIT_PASSED) << screen_ << log_;
    EXPECT_TRUE(contains(log_, "3d Register Subtest passed")) << log_;
}

TEST_F(RingRows, EnableRender3dRegOnTheProgramsTable)
{
    reset_test_table();
    TestEntry* rows = g_test_table + SHIPPED_TEST_ROWS;
    std::strcpy(rows[0].name, "render_3d_reg");
    std::strcpy(rows[1].name, "render_3d");
    rows[1].enabled = 0;
    EXPECT_EQ(enable_render_3d_reg(), 0);
    EXPECT_EQ(rows[0].enabled, 0u);
    rows[1].enabled = 1;
    EXPECT_EQ(enable_render_3d_reg(), 0);
    EXPECT_EQ(rows[0].enabled, 1u);
}

} // namespace
