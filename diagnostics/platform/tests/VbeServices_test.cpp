/*
 * Drives the VBE and video-ROM helpers against a simulated machine built from configuration text,
 * checking results, caching and the effect of injected BIOS failures. The VideoBios fixture parses
 * the text, builds the machine and installs it as the DOS backend. It then clears the controller
 * cache, so every start call gives the following calls a fresh machine and a cold cache. Recorders
 * count the interrupt 10h calls with AH 4Fh that reach the simulated BIOS.
 */
#include "base/ByteOrder.h"
#include "diagnostics/platform/OptionRomReaders.h"
#include "diagnostics/platform/VbeServices.h"
#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/VideoBiosInstall.h"
#include "host/sim/tests/RealModeCallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A simulated PC from a configuration text, with a fresh controller cache.
class VideoBios : public ::testing::Test {
protected:
    void start(const std::string& settings = "")
    {
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        ASSERT_TRUE(parsed) << error;
        auto m = sim::build_machine(*parsed, error);
        ASSERT_TRUE(m) << error;
        machine_ = m.get();
        // The old scope is released before the new one is made, so two backends never coexist.
        // machine_ stays valid because moving the unique_ptr does not move the machine.
        scope_.reset();
        scope_ = std::make_unique<dos::scoped_backend>(std::move(m));
        reset_vbe_controller_cache();
    }
    sim::vbe_bios& bios() { return *sim::video_bios_of(*machine_); }
    // Records the VBE calls (interrupt 10h, AH 4Fh) that reach the BIOS from now on.
    sim::real_mode_call_recorder record_vbe_calls() { return {machine_->services(), 0x10, 0x4F}; }
    // Counts the recorded calls whose AX equals ax, for example 0x4F00 for controller information.
    static size_t calls_of(const sim::real_mode_call_recorder& record, uint16_t ax)
    {
        return static_cast<size_t>(std::count_if(record.calls().begin(), record.calls().end(),
                                                 [ax](const dos::rm_registers& r) { return r.ax() == ax; }));
    }

    sim::machine* machine_ = nullptr;
    std::unique_ptr<dos::scoped_backend> scope_;
};

TEST_F(VideoBios, ControllerBlockIsCachedWithOffsets)
{
    start();
    const auto vbe_calls = record_vbe_calls();
    uint8_t block[512];
    ASSERT_EQ(get_vbe_controller_info(block), 1);
    EXPECT_EQ(std::memcmp(block, "VESA", 4), 0);
    // In the cached block the OEM string pointer is an offset into the block itself, and its
    // segment word at bytes 8 and 9 is zero.
    const uint16_t oem = ReadLe16(block + 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + oem)), "Dunmere Integrated Graphics");
    EXPECT_EQ(block[8] | block[9], 0);
    ASSERT_EQ(get_vbe_controller_info(block), 1);
    // The second call is served from the cache, so only one 4F00 call reaches the BIOS.
    EXPECT_EQ(calls_of(vbe_calls, 0x4F00), 1u);
    uint16_t modes[64];
    EXPECT_EQ(get_vbe_mode_list(modes, 64), 1);
    EXPECT_EQ(modes[0], 0x101);
    // Thirteen modes are followed by a 0xFFFF terminator. With room for only five entries the call
    // fails but still writes the terminator into the last slot.
    EXPECT_EQ(modes[13], 0xFFFF);
    EXPECT_EQ(get_vbe_mode_list(modes, 5), 0);
    EXPECT_EQ(modes[4], 0xFFFF);
    ModeSummary s{};
    ASSERT_EQ(get_mode_summary(0x105, &s), 1);
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    EXPECT_EQ(s.bitsPerPixel, 8);
    EXPECT_EQ(s.attributes, 0x1B);
    EXPECT_EQ(s.refresh, 4);
    EXPECT_EQ(get_mode_summary(0x102, &s), 0);
    uint16_t revision = 0;
    EXPECT_EQ(get_vbe_oem_revision(&revision), 1);
    EXPECT_EQ(revision, 0x0102);
}

TEST_F(VideoBios, FailedControllerCallLeavesTheCacheEmpty)
{
    start("video.fail.4F00 = always\n");
    const auto vbe_calls = record_vbe_calls();
    uint8_t info[255];
    EXPECT_EQ(get_vbe_mode_info(0x101, info), 0);
    EXPECT_EQ(get_vbe_mode_info(0x101, info), 0);
    // A failed controller call is not cached, so each mode-info call retries it. Once the failure
    // is lifted, the same call succeeds.
    EXPECT_EQ(calls_of(vbe_calls, 0x4F00), 2u);
    bios().fail_always(0x4F00, false);
    EXPECT_EQ(get_vbe_mode_info(0x101, info), 1);
}

TEST_F(VideoBios, OnlyTheFirst111ModesAreSearched)
{
    std::string modes;
    for (int i = 0; i < 112; ++i)
        modes += (i ? "," : "") + std::to_string(0) + "x" + [&] { char b[8]; std::snprintf(b, sizeof b, "%X", 0x100 + i); return std::string(b); }() + ":640x480x8:0x9B";
    start("video.modes = " + modes + "\n");
    uint8_t info[255];
    EXPECT_EQ(get_vbe_mode_info(0x16E, info), 1);   // the 111th
    EXPECT_EQ(get_vbe_mode_info(0x16F, info), 0);   // the 112th
}

TEST_F(VideoBios, ModeListOutsideTheBlockIsNotFollowed)
{
    start("video.mode_list_outside_block = yes\n");
    uint16_t modes[8] = {1, 1};
    // A mode-list pointer outside the block gives success with an empty list, and mode lookups
    // through that list fail.
    EXPECT_EQ(get_vbe_mode_list(modes, 8), 1);
    EXPECT_EQ(modes[0], 0xFFFF);
    uint8_t info[255];
    EXPECT_EQ(get_vbe_mode_info(0x101, info), 0);
}

TEST_F(VideoBios, OwnFunctionsAndInjectedFailures)
{
    start("video.fail.5F64 = 1\n");
    char build[5] = "xxxx";
    EXPECT_EQ(get_rom_build_number(build), 1);
    EXPECT_STREQ(build, "1834");
    uint16_t state = 0xFFFF;
    EXPECT_EQ(get_display_device_state(&state), 1);   // first call failed: CL of the second
    EXPECT_EQ(state, 0x01);
    EXPECT_EQ(set_display_devices(0), 0);
    // Zero is refused as a device set; 0x0100 is accepted and reads back as 1.
    EXPECT_EQ(set_display_devices(0x0100), 1);
    uint16_t devices = 0;
    EXPECT_EQ(get_display_devices(&devices), 1);
    EXPECT_EQ(devices, 1);
    bios().fail_call(0x5F01);
    EXPECT_EQ(get_rom_build_number(build), 0);
    // After a failed call, all five bytes, terminator included, are zero.
    EXPECT_EQ(std::memcmp(build, "\0\0\0\0\0", 5), 0);
    uint8_t version = 0, states = 0;
    EXPECT_EQ(get_vbe_pm_info(0, &version, &states), 1);
    EXPECT_EQ(version, 0x10);
    uint8_t edid[128];
    EXPECT_EQ(read_edid_block(0, 0, nullptr), 0);
    EXPECT_EQ(read_edid_block(0, 0, edid), 1);
    EXPECT_EQ(edid[1], 0xFF);
    // The second argument is the column.
    EXPECT_EQ(set_cursor_position(3, 4, 0), 1);
    EXPECT_EQ(bios().cursor_position().column, 4);
}

struct DateCase {
    const char* text;
    const char* expected;
};

TEST_F(VideoBios, RomReaders)
{
    for (const DateCase& c : {DateCase{"12/31/99", "12/31/99"}, DateCase{"01-02-2003", "01-02-2003"}, DateCase{"none", ""}}) {
        start(std::string("rom.build_date = ") + c.text + "\n");
        char date[16];
        // Slash and dash date forms come back unchanged, and a ROM without a date makes the call
        // fail.
        EXPECT_EQ(rom_build_date(date), c.expected[0] ? 1 : 0) << c.text;
        if (c.expected[0]) {
            EXPECT_STREQ(date, c.expected);
        }
    }
    start();
    EXPECT_EQ(rom_image_size(), 65536u);
    uint8_t stored = 0, calculated = 1;
    EXPECT_EQ(rom_checksum(0, &stored), 1);
    EXPECT_EQ(rom_checksum(1, &calculated), 1);
    // Selectors 0 and 1 give two checksum values that match for the default image and differ once
    // rom.valid_checksum is no.
    EXPECT_EQ(stored, calculated);
    uint8_t block[250];
    EXPECT_EQ(find_vbt_block(block), 1);
    EXPECT_EQ(std::memcmp(block + 33, "Dunmere", 7), 0);

    start("rom.valid_checksum = no\nrom.vbt = no\n");
    EXPECT_EQ(rom_checksum(0, &stored), 1);
    EXPECT_EQ(rom_checksum(1, &calculated), 1);
    EXPECT_NE(stored, calculated);
    EXPECT_EQ(find_vbt_block(block), 0);
}

} // namespace
