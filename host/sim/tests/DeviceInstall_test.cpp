/*
 * Checks that building a machine installs the graphics device, its option ROM and the video BIOS,
 * and that configuration keys change each of them. Tests on the SimTest fixture drive its machine
 * through the DOS and DPMI calls. machine_from builds a separate machine from configuration text,
 * parsing it and then building, and those tests call that machine's interrupt services directly.
 * The last test shows failure injection and the mode-set record working together.
 */
#include "SimFixture.h"

#include "host/sim/GraphicsInstall.h"
#include "host/sim/VideoBiosInstall.h"
#include "host/sim/VideoModes.h"
#include "host/sim/tests/RegisterRecorder.h"

#include <cstring>

namespace {

std::unique_ptr<sim::machine> machine_from(const char* text, std::string& error)
{
    auto settings = sim::config::parse(text, error);
    if (!settings)
        return nullptr;
    return sim::build_machine(*settings, error);
}

using DeviceInstall = SimTest;

TEST_F(DeviceInstall, DefaultMachineHasGraphicsRomAndVideoBios)
{
    sim::graphics_device* gfx = sim::graphics_of(m);
    ASSERT_NE(gfx, nullptr);
    EXPECT_EQ(gfx->config().register_base, 0xFEB00000u);
    EXPECT_EQ(gfx->stolen_size(), 16u * 1024 * 1024);
    EXPECT_EQ(m.pci().find(0, 0, 0)->get(0x50, 2) & 0xF2, 0x40u);
    // 0xAA55 is the option-ROM signature word at the start of the image at 0xC0000.
    EXPECT_EQ(dos::peek16(0xC0000), 0xAA55);
    ASSERT_NE(sim::video_bios_of(m), nullptr);

    uint32_t linear = 0;
    // The 512 KiB register window is mapped through DPMI, so the reads and the write below go
    // through the device's register path.
    ASSERT_TRUE(dos::dpmi_map_physical(0xFEB00000, 0x80000, linear));
    EXPECT_EQ(dos::peek32(linear + 0x2090), 0x7DFFFFC0u);
    EXPECT_EQ(dos::peek32(linear + 0x2020) & 1, 1u);
    // Created after the two reads, so the one write that follows is the only access it records.
    const sim::register_recorder registers(*gfx);
    dos::poke32(linear + 0x2174, 1);
    ASSERT_EQ(registers.accesses().size(), 1u);
    EXPECT_EQ(registers.accesses().back().offset, 0x2174u);
}

TEST_F(DeviceInstall, ControllerInfoAnswersInTheCallersBlock)
{
    uint16_t segment = 0, selector = 0;
    // 33 paragraphs are 528 bytes, enough for the 512-byte block the call fills in.
    ASSERT_TRUE(dos::dpmi_alloc_dos_memory(33, segment, selector));
    const uint32_t at = uint32_t{segment} << 4;
    // "VBE2" in the first four bytes asks for the VBE 2.0 form of the block.
    const uint8_t request[] = {'V', 'B', 'E', '2'};
    dos::copy_to_linear(at, request);
    dos::rm_registers r;
    r.set_ax(0x4F00);
    r.es = segment;
    ASSERT_TRUE(dos::dpmi_simulate_real_mode_interrupt(0x10, r));
    EXPECT_EQ(r.ax(), 0x004F);
    EXPECT_EQ(dos::peek32(at), 0x41534556u);   // "VESA"
    // The mode list's far pointer has its segment at 0x10 and its offset at 0x0E; a segment equal
    // to the caller's shows the list lies inside the caller's block, so the offset is added to
    // that block's address.
    EXPECT_EQ(dos::peek16(at + 0x10), segment);
    const uint16_t list = dos::peek16(at + 0x0E);
    EXPECT_EQ(dos::peek16(at + list), 0x101);
}

TEST(DeviceInstallConfig, KeysShapeTheDevices)
{
    std::string error;
    auto m = machine_from("graphics.stolen_code = 3\n"
                          "graphics.ring_mode = hung\n"
                          "graphics.firmware_translation = no\n"
                          "graphics.integrated = no\n"
                          "rom.build_date = none\n"
                          "video.modes = 0x101:640x480x8:0x9B, 0x112:640x480x24:0x9B\n"
                          "video.fail.4F00 = always\n",
                          error);
    ASSERT_NE(m, nullptr) << error;
    sim::graphics_device* gfx = sim::graphics_of(*m);
    ASSERT_NE(gfx, nullptr);
    EXPECT_EQ(gfx->config().mode, sim::ring_mode::hung);
    EXPECT_EQ(gfx->stolen_size(), 8u * 1024 * 1024);
    // firmware_translation = no leaves register 0x2020 at 0, where the default machine has bit 0
    // set.
    EXPECT_EQ(gfx->peek_register(0x2020), 0u);
    EXPECT_EQ(m->pci().find(0, 0, 0)->get(0x50, 2) & 0xF2, 0x32u);
    EXPECT_EQ(sim::video_bios_of(*m)->config().modes.size(), 2u);
    dos::rm_registers r;
    r.set_ax(0x4F00);
    // This machine is not the current backend, so the call goes straight to its interrupt
    // services; with video.fail.4F00 = always, 4F00h reports failure.
    m->services().call(0x10, r);
    EXPECT_EQ(r.ax(), 0x014F);
}

TEST(DeviceInstallConfig, BadValuesAreErrors)
{
    // Refused in turn: an unknown ring mode, a mode with no depth, a fail count that is neither
    // always nor a number, a function that is not hexadecimal, and a stolen_code out of range.
    const char* bad[] = {"graphics.ring_mode = sleepy\n", "video.modes = 0x101:640x480\n",
                         "video.fail.4F00 = sometimes\n", "video.fail.zz = always\n", "graphics.stolen_code = 16\n"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(machine_from(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(DeviceInstallConfig, InjectedModeSetFailureAndTheModeSetRecord)
{
    std::string error;
    auto m = machine_from("video.fail.4F02 = 2\n", error);
    ASSERT_NE(m, nullptr) << error;
    auto set = [&](uint16_t mode) {
        dos::rm_registers r;
        r.set_ax(0x4F02);
        r.set_bx(mode);
        m->services().call(0x10, r);
        return r.ax();
    };
    // With failure set on call 2, only the second call fails. The third fails on its own because
    // 0x1FE is not in the BIOS's list, the fourth succeeds as legacy mode 3, and the record holds
    // only the two modes actually set.
    EXPECT_EQ(set(0x111), 0x004F);
    EXPECT_EQ(set(0x112), 0x014F);   // the second call fails
    EXPECT_EQ(set(0x1FE), 0x014F);   // not a mode of the BIOS
    EXPECT_EQ(set(0x003), 0x004F);
    EXPECT_EQ(m->part<sim::video_modes>()->set_record, (std::vector<uint16_t>{0x111, 0x003}));
}

} // namespace
