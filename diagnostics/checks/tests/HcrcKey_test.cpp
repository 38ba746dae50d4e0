/*
 * Checks how hcrc_key packs a video mode, a kind and a device into one key on the simulated PC,
 * and that modes outside 0x100 to 0x1FF, or devices that cannot be read, give 0.
 */
#include "RenderFixture.h"

#include "diagnostics/checks/HcrcKey.h"

namespace {

class HcrcKey : public RenderTest {};

TEST_F(HcrcKey, ModeKindIndexAndDevice)
{
    start();
    EXPECT_EQ(hcrc_key(0x111, 0, 0), 0x100011u);
    EXPECT_EQ(hcrc_key(0x117, 1, 0), 0x100117u);
    EXPECT_EQ(hcrc_key(0x114, 0, 0x12), 0x120014u);
    EXPECT_EQ(hcrc_key(0x0FF, 0, 0), 0u);
    EXPECT_EQ(hcrc_key(0x200, 0, 0), 0u);
}

TEST_F(HcrcKey, DeviceWordAbove255UsesItsHighByte)
{
    start("video.active_devices = 0x0900\n");
    EXPECT_EQ(hcrc_key(0x111, 2, 0), 0x900211u);
}

TEST_F(HcrcKey, UnreadableDevicesGiveNoKey)
{
    start("video.fail.5F64 = always\n");
    EXPECT_EQ(hcrc_key(0x111, 0, 0), 0u);
}

} // namespace
