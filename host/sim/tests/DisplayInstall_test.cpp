/*
 * Checks that a VBE mode set through interrupt 10h reshapes the graphics device's display plane,
 * and that the simulated time of a delay drives the device's frame events. BX=4114h sets mode
 * 0x114 with bit 14 set, giving 800x600 at 16 bits a pixel and a stride of 1600 bytes (800 x 2).
 */
#include "host/sim/GraphicsInstall.h"
#include "host/sim/tests/GraphicsRecorder.h"
#include "host/sim/tests/SimFixture.h"

#include "host/dos/Dos.h"

class DisplayInstall : public SimTest {};

TEST_F(DisplayInstall, PlaneFollowsTheVbeModeSet)
{
    sim::graphics_device* gfx = sim::graphics_of(m);
    ASSERT_NE(gfx, nullptr);
    EXPECT_EQ(gfx->plane().width, 0u);   // text mode at start
    dos::rm_registers r;
    r.set_ax(0x4F02);
    r.set_bx(0x4114);
    dos::dpmi_simulate_real_mode_interrupt(0x10, r);
    ASSERT_EQ(r.ax(), 0x004F);
    const sim::display_plane p = gfx->plane();
    EXPECT_EQ(p.width, 800u);
    EXPECT_EQ(p.height, 600u);
    EXPECT_EQ(p.bits_per_pixel, 16u);
    EXPECT_EQ(p.stride, 1600u);
    const sim::graphics_recorder events(*gfx);
    dos::delay_ms(100);
    gfx->read_register(sim::gfx_reg::pipe_status_a, 4);
    EXPECT_GE(events.frames_blanked(), 5u);   // 100 ms: five or six frames
}
