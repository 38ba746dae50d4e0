/*
 * Runs the ring command-execution handler, the 3D state subtest and the engine error dump on the
 * simulated PC that RenderTest builds, and checks what each one logs and which subtests it runs at
 * all. Each test builds its machine with start(), sometimes with a settings line that marks rings
 * unsupported or injects a ring fault, then runs one handler through run_row and reads the log.
 * The fault cases are parameterised by that settings line and are named after its value. The last
 * test calls enable_render_3d_reg on a plain vector of rows, with no machine.
 */
#include "RenderFixture.h"

#include "diagnostics/device/RingBuf.h"
#include "diagnostics/checks/RingTests.h"
#include "testsupport/CaseName.h"

namespace {

// Adds nothing to RenderTest; it exists so the ring tests form their own suite.
class RingTests : public RenderTest {};

TEST_F(RingTests, HealthyDeviceRunsSixSubtestsThatPass)
{
    start();
    EXPECT_EQ(run_row(test_command_exec, "command_exec"), 0u);
    const std::string log = log_text();
    for (const char* line : {"Primary Ring 0 command execution passed", "Primary Ring 1 command execution passed",
                             "Primary Ring 2 command execution passed", "Primary Ring 0 batch command execution passed",
                             "Primary Ring 1 batch command execution passed",
                             "Primary Ring 2 batch command execution passed"})
        EXPECT_EQ(count(log, line), 1u) << line << "\n" << log;
    EXPECT_EQ(gfx().peek_register(0x2094), 0x12BFFu);
}

TEST_F(RingTests, UnsupportedRingIsSkippedAndTheNextRuns)
{
    // The value is read as a bit set of rings: 2 is bit 1, so only ring 1 is unsupported, and both
    // of its subtests vanish while ring 2's still run.
    start("graphics.unsupported_rings = 2\n");
    EXPECT_EQ(run_row(test_command_exec, "command_exec"), 0u);
    const std::string log = log_text();
    EXPECT_FALSE(contains(log, "Primary Ring 1 command"));
    EXPECT_FALSE(contains(log, "Primary Ring 1 batch"));
    EXPECT_TRUE(contains(log, "Primary Ring 2 command execution passed"));
    EXPECT_TRUE(contains(log, "Primary Ring 2 batch command execution passed"));
}

TEST_F(RingTests, AllRingsUnsupportedPassWithoutASubtest)
{
    // 7 sets bits 0 to 2, so all three rings are unsupported.
    start("graphics.unsupported_rings = 7\n");
    EXPECT_EQ(run_row(test_command_exec, "command_exec"), 0u);
    const std::string log = log_text();
    EXPECT_FALSE(contains(log, "Primary Ring")) << log;
    EXPECT_TRUE(contains(log, "All the selected tests passed with no failures.")) << log;
    // A pass with no subtest must not print the bare "No Failure" line.
    EXPECT_FALSE(contains(log, "No Failure")) << "no failure is reported without its reason\n" << log;
}

// One injected ring fault, given as a machine settings line.
struct fault_case {
    const char* settings;
};

class RingFaults : public RingTests, public ::testing::WithParamInterface<fault_case> {};

TEST_P(RingFaults, FailureStopsAtTheFirstRingAndRunsNoBatch)
{
    start(GetParam().settings);
    // Exactly one failed subsection: ring 0's plain execution. The batch subtests would have added
    // their own.
    EXPECT_EQ(run_row(test_command_exec, "command_exec"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Primary Ring 0 command execution failed")) << log;
    EXPECT_FALSE(contains(log, "Primary Ring 1 command"));
    EXPECT_FALSE(contains(log, "batch command execution"));
}

INSTANTIATE_TEST_SUITE_P(Injected, RingFaults,
                         ::testing::Values(fault_case{"graphics.ring_mode = hung\n"},
                                           fault_case{"graphics.ring_mode = no_marker\n"}),
                         [](const auto& info) {
                             // the ring mode the settings line sets: "graphics.ring_mode = hung\n" gives "hung"
                             const std::string_view line = info.param.settings;
                             // The text after the last '=' still holds the leading space and the
                             // trailing newline; case_name::words turns it into the test name.
                             return case_name::words(line.substr(line.rfind('=') + 1));
                         });

TEST_F(RingTests, StateTestSendsBothInstructions)
{
    start();
    EXPECT_EQ(run_row(test_render_3d_reg, "render_3d_reg"), 0u);
    // The dwords the device received with instruction 0x7900, empty if it never arrived.
    const auto rectangle = gfx().state_3d(0x7900);
    ASSERT_TRUE(rectangle.has_value());
    EXPECT_EQ(*rectangle, (std::vector<uint32_t>{0x000A000A, 0x00140014, 0}));
    EXPECT_TRUE(gfx().state_3d(0x7901).has_value());
    EXPECT_TRUE(contains(log_text(), "3d Register Subtest passed"));
}

TEST_F(RingTests, EngineErrorDumpOfAQuietEnginePrintsTheFrameAndTheHead)
{
    start();
    open_log();
    // On a quiet engine the dump returns 1 and prints only the frame and the head pointer, three
    // lines in all.
    EXPECT_EQ(dump_engine_errors(g_cmmgr().RegisterBase()), 1);
    const std::string log = log_text();
    EXPECT_EQ(count(log, "\n"), 3u) << log;
    EXPECT_TRUE(contains(log, "===DEBUG REGISTERS====="));
    EXPECT_TRUE(contains(log, "  Active Head Pointer:      0x"));
    EXPECT_FALSE(contains(log, "InstDone"));
}

TEST_F(RingTests, EngineErrorDumpShowsAParserError)
{
    start();
    RingBuf ring(0);
    // The two zero dwords that follow fill out the instruction, so the ring holds a complete
    // command that the parser rejects.
    ring.Emit(0x7D000002);   // an instruction the engine does not know
    ring.Emit(0);
    ring.Emit(0);
    TestPoint p{};
    // A poll interval of 1 so that Execute checks the ring as often as it can while it waits.
    p.poll_interval = 1;
    open_log();
    ring.Execute(p);
    // With a parser error recorded, the dump returns 0 and adds the error status, header,
    // identities and InstDone lines.
    EXPECT_EQ(dump_engine_errors(g_cmmgr().RegisterBase()), 0);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "  Error Status:             0x0001     (p219)")) << log;
    EXPECT_TRUE(contains(log, "  Inst Parser Error Hdr:    0x7D000002  [ "));
    EXPECT_EQ(count(log, "  Error Identity:"), 2u);
    EXPECT_TRUE(contains(log, "InstDone (inverted):"));
}

TEST_F(RingTests, EnableRender3dRegFollowsTheLastRenderRow)
{
    std::vector<TestEntry> rows(4);
    std::strcpy(rows[0].name, "render_3d");
    rows[0].enabled = 0;
    std::strcpy(rows[1].name, "render_3d_reg");
    std::strcpy(rows[2].name, "render_3d");
    rows[2].enabled = 1;
    // render_3d_reg takes the enabled flag of the last row named render_3d, here rows[2], which is
    // enabled. The flag of rows[0] is ignored.
    EXPECT_EQ(enable_render_3d_reg(rows), 0);
    EXPECT_EQ(rows[1].enabled, 1u);
    rows[1].enabled = 0;
    rows[2].enabled = 0;
    // Now the later render_3d row is off and only the earlier one is on, so render_3d_reg stays
    // off.
    rows[0].enabled = 1;
    enable_render_3d_reg(rows);
    EXPECT_EQ(rows[1].enabled, 0u);
}

} // namespace
