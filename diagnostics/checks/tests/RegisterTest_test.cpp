// The register test on the simulated PC: the register table, its writable masks, the
// exclusion range, stuck register bits, and what the test leaves behind.

#include "HardwareTestFixture.h"

#include "diagnostics/checks/RegisterTable.h"
#include "diagnostics/checks/RegisterTest.h"
#include "host/sim/tests/RegisterRecorder.h"

#include <map>
#include <optional>
#include <set>

namespace {

// One table row named "registers" whose handler is test_registers. Each test copies it before
// running, so this row is never changed.
const TestEntry registers_row = table_row("registers", test_registers);

// Each tested register gets 68 writes, each one a test point. First come all ones and all zeroes
// masked to its writable bits, then 33 walking-one values (v = 0 and the 32 single bits) and 33
// walking-zero values. The restoring write comes on top of these.
constexpr std::uint32_t CHECKS_PER_REGISTER = 2 + 33 + 33;
// The number of registers a healthy run writes. Every test point count below is a multiple of
// CHECKS_PER_REGISTER times some part of it.
constexpr std::uint32_t TESTED_REGISTERS = 1 + 6 + 6 + 1;

class RegisterTest : public HardwareTest {
protected:
    // The recorder was built on the machine's graphics device, so it must go while that device
    // still exists.
    void TearDown() override
    {
        registers_.reset();   // before the machine goes
        HardwareTest::TearDown();
    }

    // The registers written while the test ran, with the values written in order.
    std::map<std::uint32_t, std::vector<std::uint32_t>> Writes() const
    {
        // Keyed by offset. A register written several times keeps all its values in recorded
        // order, so index 0 is its first write.
        std::map<std::uint32_t, std::vector<std::uint32_t>> writes;
        for (const auto& access : registers_->accesses())
            if (access.write)
                writes[access.offset].push_back(access.value);
        return writes;
    }
    // Runs the row, its register accesses recorded; the values before the run.
    std::map<std::uint32_t, std::uint32_t> RunRegisters(std::uint32_t expected_failures)
    {
        std::map<std::uint32_t, std::uint32_t> before;
        // Ranges include their last byte, and the loop steps by 4, so each 32-bit register of each
        // row is saved, including the untested rows.
        for (const RegisterRange& r : register_test_table())
            for (std::uint32_t offset = r.first; offset <= r.last; offset += 4)
                before[offset] = Gfx().peek_register(offset);
        // Saved as well because the test writes 0x70008 around each register it tests, and the
        // healthy test checks it comes back.
        before[0x70008] = Gfx().peek_register(0x70008);
        TestEntry row = registers_row;
        ::testing::internal::CaptureStdout();
        begin_test_run();
        // Init runs before the recorder exists, so the manager's own register setup stays out of
        // Writes().
        EXPECT_EQ(g_cmmgr().Init(gfxBus, gfxDevice), 1);
        registers_.reset();
        registers_.emplace(Gfx());   // only the test's own accesses
        row.handler(&row);
        // end_test_run returns the number of failures, which must match the caller's expectation.
        EXPECT_EQ(end_test_run(), expected_failures);
        screen_ = ::testing::internal::GetCapturedStdout();
        return before;
    }

private:
    std::optional<sim::register_recorder> registers_;
};

TEST_F(RegisterTest, HealthyDevicePassesEveryRowAndGetsItsValuesBack)
{
    Build();
    const auto before = RunRegisters(0);
    EXPECT_TRUE(LogHas("Register Read/Write test passed\n")) << Log();
    EXPECT_FALSE(LogHas("Excluded Registers"));
    EXPECT_EQ(g_test_run.current.test_point_count, TESTED_REGISTERS * CHECKS_PER_REGISTER);
    for (const auto& [offset, value] : before)
        EXPECT_EQ(Gfx().peek_register(offset), value) << std::hex << offset;
    // Only the key's presence is counted here. 0 means the register was never written.
    EXPECT_EQ(Writes().count(0x61100), 0u);   // the analog port row is not tested
}

TEST_F(RegisterTest, EveryRegisterGetsItsOnesZeroesAndWalksUnderItsMask)
{
    Build();
    RunRegisters(0);
    const auto writes = Writes();
    const std::vector<std::uint32_t>& htotal = writes.at(0x60000);
    ASSERT_EQ(htotal.size(), CHECKS_PER_REGISTER + 1);   // and the value put back
    EXPECT_EQ(htotal[0], 0x1FFF0FFFu);
    EXPECT_EQ(htotal[1], 0u);
    EXPECT_EQ(htotal[2], 0u);            // walking one, v = 0
    EXPECT_EQ(htotal[3], 1u);
    // Index 2 + k walks bit k - 1, so this is v = 1 << 12. The mask 0x1FFF0FFF clears bits 12 to
    // 15, so the masked write is 0.
    EXPECT_EQ(htotal[2 + 13], 0u);       // v = 0x1000 is not writable
    // Bit 16 lies inside the mask and is written as it is.
    EXPECT_EQ(htotal[2 + 17], 0x10000u);
    EXPECT_EQ(htotal[2 + 33], 0x1FFF0FFFu);        // walking zero, v = 0
    EXPECT_EQ(htotal[2 + 33 + 1], 0x1FFF0FFEu);
    // The last write restores the value read before the run.
    EXPECT_EQ(htotal.back(), 0x031F027Fu);
    // 0x70008 is 0 while each register is tested and gets its value back after it.
    const std::vector<std::uint32_t>& pipe = writes.at(0x70008);
    // For 14 registers this makes 28 writes: 0, then the saved value.
    EXPECT_EQ(pipe.size(), 2 * TESTED_REGISTERS);
    EXPECT_EQ(pipe[0], 0u);
    EXPECT_EQ(pipe[1], 0x80000000u);
}

TEST_F(RegisterTest, SingleWritableBitIsWalkedAsZeroAboveIt)
{
    Build();
    RunRegisters(0);
    const auto writes = Writes();
    const std::vector<std::uint32_t>& overlay = writes.at(0x30000);
    const std::set<std::uint32_t> values(overlay.begin(), overlay.end());
    // Masking to one bit leaves only 0 and 1 across every ones, zeroes and walking pattern.
    EXPECT_EQ(values, (std::set<std::uint32_t>{0, 1}));
}

TEST_F(RegisterTest, RingZeroIsLeftDisabled)
{
    Build();
    ::testing::internal::CaptureStdout();
    begin_test_run();
    ASSERT_EQ(g_cmmgr().Init(gfxBus, gfxDevice), 1);
    // 0x3001 has bit 0 set, so the run starts with it on. The check at the end expects it off, not
    // restored to this value.
    g_cmmgr().WriteReg(0x203C, 0x3001);
    TestEntry row = registers_row;
    EXPECT_EQ(test_registers(&row), 0);
    end_test_run();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Gfx().peek_register(0x203C) & 1, 0u);
}

TEST_F(RegisterTest, ExcludedRangeSkipsTheRowsThatBeginInsideIt)
{
    Build();
    g_options.x_reg_start = 0x60008;
    // Both ends are inclusive, so three registers fall inside.
    g_options.x_reg_end = 0x60010;
    RunRegisters(0);
    const auto writes = Writes();
    for (std::uint32_t offset : {0x60008u, 0x6000Cu, 0x60010u})
        EXPECT_EQ(writes.count(offset), 0u) << std::hex << offset;
    for (std::uint32_t offset : {0x60004u, 0x60014u, 0x6001Cu})
        EXPECT_EQ(writes.count(offset), 1u) << std::hex << offset;
    EXPECT_TRUE(LogHas("Excluded Registers:  0x60008 - 0x60010\n\nRegister Read/Write test passed\n")) << Log();
    // The three excluded registers remove 3 × 68 test points.
    EXPECT_EQ(g_test_run.current.test_point_count, (TESTED_REGISTERS - 3) * CHECKS_PER_REGISTER);
}

TEST_F(RegisterTest, ExclusionInsideARowEndsThatRow)
{
    Build();
    g_options.x_reg_start = 0x30014;
    // A one-register exclusion in the middle of the row that starts at 0x30010.
    g_options.x_reg_end = 0x30014;
    RunRegisters(0);
    const auto writes = Writes();
    EXPECT_EQ(writes.count(0x30010), 1u);
    for (std::uint32_t offset = 0x30014; offset <= 0x30024; offset += 4)
        EXPECT_EQ(writes.count(offset), 0u) << std::hex << offset;
    // The next row still runs.
    EXPECT_EQ(writes.count(0x60000), 1u);
}

TEST_F(RegisterTest, StuckBitFailsTheZeroesCheckAndHaltsTheTest)
{
    // Bit 0 of 0x60000 is held at 1, so writing zeroes reads back 1.
    Build("graphics.stuck_register = 0x60000:0x1:0x1\n");
    RunRegisters(1);
    const std::string log = Log();
    EXPECT_NE(log.find("  Test Point:\t\t478 - Register zeroes test"), std::string::npos) << log;
    EXPECT_NE(log.find("  Correct : Actual: \t00000000 : 00000001, 4 bytes\n"), std::string::npos);
    EXPECT_NE(log.find("  Additional Info:\tAddress = 0xFEB60000"), std::string::npos);
    EXPECT_NE(log.find("Register Read/Write test failed\n"), std::string::npos);
    const auto writes = Writes();
    // halt_on_error stops the test at its first failing register.
    EXPECT_EQ(writes.count(0x60004), 0u);   // nothing after it is tested
    // Both the failing register and 0x70008 get their values back even on the halting path.
    EXPECT_EQ(writes.at(0x60000).back(), 0x031F027Fu);   // restored at once
    EXPECT_EQ(writes.at(0x70008).back(), 0x80000000u);
}

TEST_F(RegisterTest, WithoutHaltOnErrorTheTestRunsThroughAndStillSaysFailed)
{
    Build("graphics.stuck_register = 0x60000:0x1:0x1\n");
    g_options.halt_on_error = 0;
    RunRegisters(1);
    EXPECT_TRUE(LogHas("Register Read/Write test failed\n")) << Log();
    // Without halting, every point is counted and the last register of the row, 0x6001C, is
    // reached.
    EXPECT_EQ(g_test_run.current.test_point_count, TESTED_REGISTERS * CHECKS_PER_REGISTER);
    EXPECT_EQ(Writes().count(0x6001C), 1u);
}

TEST_F(RegisterTest, RestoreWritesTheWholeRegisterBackNotOnlyItsWritableBits)
{
    // Bit 29 of HTOTAL_A lies outside the writable mask and reads 1.
    Build("graphics.stuck_register = 0x60000:0x20000000:0x20000000\n");
    RunRegisters(0);
    // 0x031F027F with bit 29 added gives 0x231F027F. The restore writes the full value read, not
    // only its masked part.
    EXPECT_EQ(Writes().at(0x60000).back(), 0x231F027Fu);
}

TEST(RegisterTable, TenRowsOfWhichNineAreTested)
{
    const auto table = register_test_table();
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(TESTED_REGISTER_ROWS, 9u);
    // last is the final byte of a range, so six 4-byte registers span 24 bytes.
    EXPECT_EQ(table[1].last - table[1].first + 1, 6u * 4);
    EXPECT_STREQ(table[9].name, "ADPA");
}

} // namespace
