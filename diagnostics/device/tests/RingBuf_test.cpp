/*
 * Tests the ring buffer on a simulated machine. Each Ring fixture first requires the chipset
 * manager's Init to return 1. A test then emits dwords through RingBuf, executes them into a
 * TestPoint and checks the reported description, error bits and the registers the simulated device
 * wrote back. Subclasses pass a settings line that makes the device drop the completion marker,
 * report unsupported rings or stall.
 */
#include "DeviceFixture.h"

#include "diagnostics/device/RingBufBatch.h"
#include "diagnostics/device/RingErrorBits.h"
#include "diagnostics/device/Timer.h"
#include "host/dos/Clock.h"

#include <string>

namespace {

// A zeroed point with a poll interval of 1, so Execute checks progress on every poll.
TestPoint fresh_point(const char* description = "ring")
{
    TestPoint p{};
    p.description = description;
    p.poll_interval = 1;
    return p;
}

class Ring : public DeviceTest {
protected:
    explicit Ring(const char* settings = "") : DeviceTest(settings) { EXPECT_EQ(init(), 1); }
    // Reads one dword from the ring memory at a byte offset, to see what Emit actually stored.
    uint32_t at(uint32_t offset) { return dos::peek32(g_cmmgr().ringArea + offset); }
};

TEST_F(Ring, ExecutesAndReportsAnEmptyRing)
{
    RingBuf ring(0);
    ring.Emit(0x00400000 | 0x100FF);
    TestPoint p = fresh_point();
    // The MI_NOOP with the write-ID bit stores its low bits, 0x100FF, in register 0x2094. A second
    // Execute with nothing new emitted is then reported as an empty-ring failure.
    EXPECT_EQ(ring.Execute(p), 1);
    EXPECT_EQ(p.actual, 0u);
    EXPECT_EQ(g_cmmgr().ReadReg(0x2094), 0x100FFu);
    TestPoint again = fresh_point();
    ring.Execute(again);
    EXPECT_STREQ(again.description, "Execution attempt on empty ring buffer");
    EXPECT_EQ(again.actual & RB_ERR_EMPTY_EXEC, RB_ERR_EMPTY_EXEC);
    EXPECT_EQ(again.pass, 0);
    EXPECT_EQ(again.width, 4);
}

TEST_F(Ring, WrapPadsToTheEndAndStartsAgain)
{
    RingBuf ring(0);
    // Zero dwords are emitted until the cursor reaches byte 12100.
    while (ring.Position() < 12100)
        ring.Emit(0);
    ASSERT_EQ(ring.Position(), 12100u);
    // A marker is planted past the cursor, so the test can see that the wrap padding overwrites it
    // with zero.
    dos::poke32(g_cmmgr().ringArea + 12200, 0xDEADBEEF);
    ring.Emit(0x54C00013);                  // a 2D instruction with 20 following dwords
    EXPECT_EQ(at(0), 0x54C00013u);
    EXPECT_EQ(at(12200), 0u);
    // The header wraps to offset 0, so the cursor is 4. The 20 operands then add 80 bytes: 4 + 20
    // * 4 = 84.
    EXPECT_EQ(ring.Position(), 4u);
    for (int i = 0; i < 20; ++i)
        ring.Emit(i);
    EXPECT_EQ(ring.Position(), 84u);
}

TEST_F(Ring, BatchStartIsPrecededByTheFiller)
{
    RingBuf ring(0);
    for (int i = 0; i < 3; ++i)
        ring.Emit(0);
    ring.Emit(0x18800080);
    // The three zero dwords fill offsets 0, 4 and 8, so the filler takes offset 12 and the batch
    // start lands at 16.
    EXPECT_EQ(at(12), RING_FILLER);
    EXPECT_EQ(at(16), 0x18800080u);
}

TEST_F(Ring, InstructionLongerThanTheRingIsRefused)
{
    RingBuf ring(0);
    // This needs 65,536 dwords of operands, or 262,144 bytes. The header is refused, and the
    // cursor stays at 0.
    EXPECT_EQ(ring.Emit(0x2000FFFF), 0);    // client 1: 65,536 following dwords
    EXPECT_EQ(ring.Position(), 0u);
    EXPECT_EQ(ring.Emit(1), 0);             // its operands are dropped too
    EXPECT_EQ(ring.Position(), 0u);
    EXPECT_NE(ring.ErrorWord() & RB_ERR_EMIT_BUSY, 0u);
}

TEST_F(Ring, BatchRunsFromTheRing)
{
    RingBufBatch ring(1);
    // The batch is built inside the ring at the aligned cursor, ended with MI_BATCH_BUFFER_END and
    // synced before the ring points at it.
    const uint32_t batch = ring.AlignedCursor();
    ring.Emit(0x00400000 | 0x11BFF);
    ring.Emit(0x05000000);
    EXPECT_EQ(ring.Sync(), 1);
    ring.Emit(0x18800080);
    // The batch start operand is the batch's graphics address, masked with 0x07FFFFF8 so its low
    // three bits are cleared.
    ring.Emit(g_cmmgr().GraphicsAddress(batch) & 0x07FFFFF8);
    ring.Emit(0);
    TestPoint p = fresh_point();
    ring.Execute(p);
    EXPECT_EQ(p.actual, 0u);
    // Register 0x2094 holds 0x11BFF only if the NOOP inside the batch ran.
    EXPECT_EQ(g_cmmgr().ReadReg(0x2094), 0x11BFFu);
}

TEST_F(Ring, UnknownInstructionTimesOut)
{
    RingBuf ring(0);
    // Per the client 3 length rule, this header is followed by three operand dwords. The device
    // does not complete the command, so Execute times out, and register 0x208C keeps the stuck
    // header.
    ring.Emit(0x7D000002);
    ring.Emit(0x000A000A);
    ring.Emit(0x00140014);
    ring.Emit(0);
    TestPoint p = fresh_point();
    ring.Execute(p);
    EXPECT_STREQ(p.description, "Post-Exec command execution timeout");
    EXPECT_EQ(g_cmmgr().ReadReg(0x208C), 0x7D000002u);
}

class RingNoMarker : public Ring {
protected:
    RingNoMarker() : Ring("graphics.ring_mode = no_marker\n") {}
};

TEST_F(RingNoMarker, MissingMarkerTimesOut)
{
    RingBuf ring(0);
    ring.Emit(0x0200000A);
    TestPoint p = fresh_point();
    const uint32_t before = dos::clock_ms();
    EXPECT_EQ(ring.Execute(p), 0);
    EXPECT_STREQ(p.description, "Post-Exec command execution timeout");
    EXPECT_EQ(p.actual & (RB_ERR_NO_MARKER | RB_ERR_DEADLINE), RB_ERR_NO_MARKER | RB_ERR_DEADLINE);
    // The run must have waited at least 2000 ms before giving up.
    EXPECT_GE(dos::clock_ms() - before, 2000u);
}

class RingUnsupported : public Ring {
protected:
    RingUnsupported() : Ring("graphics.unsupported_rings = 2\n") {}
};

TEST_F(RingUnsupported, StartRegisterReadingZeroMarksTheRing)
{
    RingBuf ring(1);
    EXPECT_NE(ring.ErrorWord() & RB_ERR_UNSUPPORTED, 0u);
    ring.Emit(0);
    TestPoint p = fresh_point();
    ring.Execute(p);
    EXPECT_STREQ(p.description, "Execution on unsupported ring buffer");
}

TEST_F(Ring, PauseMovesTheDeadline)
{
    // A paused interval of 1000 ms must push the deadline out by that much, with 10 ms of slack,
    // and leave the timer in time.
    Timer timer(2);
    timer.Start();
    const uint32_t deadline = timer.deadline_ms();
    timer.PauseToggle();
    dos::delay_ms(1000);
    timer.PauseToggle();
    const uint32_t moved = timer.deadline_ms() - deadline;
    EXPECT_GE(moved, 1000u);
    EXPECT_LT(moved, 1010u);
    EXPECT_EQ(timer.InTime(), 1);
}

class RingStall : public DeviceTest {
protected:
    RingStall() : DeviceTest("graphics.ring_mode = stall\n") {}
};

TEST_F(RingStall, StallEndsTheRunWithTheGrossTimeout)
{
    // The whole sequence runs inside EXPECT_EXIT because the stall ends the process with code 3
    // and the gross-timeout text. init is called inside that block because the first flush already
    // stalls.
    EXPECT_EXIT(
        {
            init();   // the first flush stalls
            RingBuf ring(0);
            ring.Emit(0x0200000A);
            TestPoint p = fresh_point();
            ring.Execute(p);
        },
        ::testing::ExitedWithCode(3),
        "Program terminated.  Gross execution timeout detected.\nReboot and retest is recommended!\n");
}

} // namespace
