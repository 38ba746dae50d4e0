/*
 * Checks setting and reading the display mode on the simulated machine, with and without VBE, and
 * the legacy set and get calls. Clearing the vbe flag of the video_modes part leaves only legacy
 * mode setting. The BIOS mode list and the legacy mode set then decide which mode numbers succeed.
 */
#include "host/sim/tests/SimFixture.h"

#include "diagnostics/platform/VideoBios.h"
#include "host/sim/VideoBiosInstall.h"
#include "host/sim/VideoModes.h"

using VideoModes = SimTest;

TEST_F(VideoModes, VbeSetAndGet) {
    uint16_t mode = 0;
    EXPECT_EQ(get_display_mode(&mode), 1);
    EXPECT_EQ(mode, 0x3);
    EXPECT_EQ(set_display_mode(0x4101), 1);  // the linear-buffer bit is cut off
    EXPECT_EQ(get_display_mode(&mode), 1);
    EXPECT_EQ(mode, 0x101);
    // 0x1FE is not in the BIOS mode list, so the set fails.
    EXPECT_EQ(set_display_mode(0x1FE), 0);
    EXPECT_EQ(set_display_mode(0x3), 1);
}

TEST_F(VideoModes, WithoutVbeLegacyModesStillSet) {
    m.part<sim::video_modes>()->vbe = false;
    EXPECT_EQ(set_display_mode(0x3), 1);
    EXPECT_EQ(set_display_mode(0x13), 1);
    uint16_t mode = 0;
    EXPECT_EQ(get_display_mode(&mode), 1);  // falls back to AH=0Fh
    EXPECT_EQ(mode, 0x13);
    // A VBE mode number fails once VBE is off.
    EXPECT_EQ(set_display_mode(0x101), 0);
}

TEST_F(VideoModes, LegacyFallbackReportsAFailedSet) {
    sim::video_modes& v = *m.part<sim::video_modes>();
    v.vbe = false;
    v.legacy_modes.erase(0x12);
    // With 0x12 removed from the legacy modes, the fallback reports the failure.
    EXPECT_EQ(set_display_mode(0x12), 0);
    EXPECT_EQ(set_legacy_mode(0x03), 1);
    uint16_t mode = 0;
    EXPECT_EQ(get_legacy_mode(&mode), 1);
    EXPECT_EQ(mode, 0x03);
}

TEST_F(VideoModes, VbeSetsTheModesOfTheBiosModeList) {
    sim::vbe_bios* bios = sim::video_bios_of(m);
    ASSERT_NE(bios, nullptr);
    ASSERT_FALSE(bios->config().modes.empty());
    uint16_t listed = bios->config().modes.front().number;
    EXPECT_EQ(set_display_mode(listed), 1);
    bios->config().modes.erase(bios->config().modes.begin());
    // Removing the listed mode from the BIOS configuration makes the same number fail.
    EXPECT_EQ(set_display_mode(listed), 0);
}

TEST(VideoModesConfig, StartMode) {
    std::string error;
    auto c = sim::config::parse("video.mode = 12\n", error);
    ASSERT_TRUE(c);
    auto m = sim::build_machine(*c, error);
    ASSERT_TRUE(m) << error;
    // The configured 12 is read as hexadecimal, giving mode 0x12.
    EXPECT_EQ(m->part<sim::video_modes>()->current, 0x12);
}
