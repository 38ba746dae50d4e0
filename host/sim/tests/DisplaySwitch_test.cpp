// The video BIOS's display switch: refused for devices that are not connected and for the
// words the configuration names.

#include "host/sim/DisplaySwitch.h"
#include "host/sim/TextScreenDump.h"
#include "host/sim/VideoBiosInstall.h"

#include "SimFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

// Calls 5F64h with BX as the subfunction and CX as the device word, and returns AX (005Fh on
// success, 015Fh on refusal in these tests) and, when asked, the CX that comes back. It goes
// through the current backend, so it reaches whichever machine is installed at the time.
uint16_t call_5f64(uint16_t bx, uint16_t cx, uint16_t* cx_out = nullptr)
{
    dos::rm_registers r;
    r.set_ax(0x5F64);
    r.set_bx(bx);
    r.set_cx(cx);
    dos::dpmi_simulate_real_mode_interrupt(0x10, r);
    if (cx_out)
        *cx_out = r.cx();
    return r.ax();
}

std::unique_ptr<sim::machine> machine_from(const std::string& text, std::string& error)
{
    auto settings = sim::config::parse(text, error);
    if (!settings)
        return nullptr;
    return sim::build_machine(*settings, error);
}

} // namespace

TEST_F(SimTest, SwitchToConnectedDevicesMakesThemActive)
{
    uint16_t active = 0;
    // BX=0100h is a query whose CX returns the active devices, 0001h on a fresh machine; BX=0001h
    // with CX=0900h switches to that pair, and the next query shows the new word.
    EXPECT_EQ(call_5f64(0x0100, 0, &active), 0x005F);
    EXPECT_EQ(active, 0x0001);
    EXPECT_EQ(call_5f64(0x0001, 0x0900), 0x005F) << "CRT and LFP are connected by default";
    call_5f64(0x0100, 0, &active);
    EXPECT_EQ(active, 0x0900);
}

TEST_F(SimTest, SwitchToADeviceThatIsNotConnectedIsRefused)
{
    // Each word names at least one device that is not connected; every refusal leaves the active
    // word at 0001h and is counted, four in all.
    for (uint16_t word : {0x0200, 0x0400, 0x0500, 0x0002}) {
        EXPECT_EQ(call_5f64(0x0001, word), 0x015F) << std::hex << word;
        uint16_t active = 0;
        call_5f64(0x0100, 0, &active);
        EXPECT_EQ(active, 0x0001) << "the active devices stay";
    }
    EXPECT_EQ(m.part<sim::display_switch>()->refused, 4u);
}

TEST(DisplaySwitchConfig, FailingWordsAndAlways)
{
    std::string error;
    // support_devices is widened so that 0200h and 0400h can be switched to; the listed words
    // 0400h and 0900h are still refused, while 0200h, which is not listed, succeeds.
    auto pc = machine_from("video.support_devices = 0x0F0F\ndisplay.fail_switch = 0x0400, 0x900\n", error);
    ASSERT_TRUE(pc) << error;
    // The scope installs this machine as the backend so call_5f64 reaches it; the second scope
    // below takes over for the machine built with always.
    dos::scoped_backend scope(std::move(pc));
    EXPECT_EQ(call_5f64(0x0001, 0x0400), 0x015F);
    EXPECT_EQ(call_5f64(0x0001, 0x0900), 0x015F);
    EXPECT_EQ(call_5f64(0x0001, 0x0200), 0x005F);

    auto always = machine_from("display.fail_switch = always\n", error);
    ASSERT_TRUE(always) << error;
    dos::scoped_backend second(std::move(always));
    EXPECT_EQ(call_5f64(0x0001, 0x0100), 0x015F);
    // With always set, every switch is refused, but a query subfunction still answers with 005Fh.
    EXPECT_EQ(call_5f64(0x0200, 0), 0x005F) << "queries still answer";
}

TEST(DisplaySwitchConfig, MalformedListIsAnError)
{
    // An empty list, a word above 16 bits, text that is not a number and an empty item between
    // commas are each refused with an error naming the key.
    for (const char* value : {"", "0x10000", "cr", "0x100,,0x200"}) {
        std::string error;
        EXPECT_FALSE(machine_from(std::string("display.fail_switch = ") + value + "\n", error)) << value;
        EXPECT_NE(error.find("display.fail_switch"), std::string::npos) << value << ": " << error;
    }
}

TEST(TextScreenDump, TheScreenIsWrittenWhenTheMachineEndsAfterTheProgramsExit)
{
    const auto file = std::filesystem::path(::testing::TempDir()) / "hostsim_screen.dump";
    std::filesystem::remove(file);
    std::string error;
    {
        auto pc = machine_from("screen.dump = " + file.string() + "\n", error);
        ASSERT_TRUE(pc) << error;
        pc->write8(0xB8000, 'A');
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a machine that goes without the program's exit writes nothing";
    {
        auto pc = machine_from("screen.dump = " + file.string() + "\n", error);
        ASSERT_TRUE(pc) << error;
        // The dump spans 0xB8000 to 0xBFFFF, 0x8000 bytes: the character at 0xB8000, its attribute
        // at 0xB8001 and the last byte at 0xBFFFF land at file offsets 0, 1 and 0x7FFF.
        pc->write8(0xB8000, 'A');
        pc->write8(0xB8001, 0x4F);
        pc->write8(0xBFFFF, 0x2F);
        pc->program_exit(3);
        EXPECT_FALSE(std::filesystem::exists(file)) << "written when the machine goes, after the destructors";
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string screen = bytes.str();
    ASSERT_EQ(screen.size(), 0x8000u);
    EXPECT_EQ(screen[0], 'A');
    EXPECT_EQ(static_cast<uint8_t>(screen[1]), 0x4F);
    EXPECT_EQ(static_cast<uint8_t>(screen[0x7FFF]), 0x2F);
    std::filesystem::remove(file);
}

// A refused configuration writes no screen, and the name must be one a file may be written
// to: a device or a FIFO (also through a link) is a configuration error naming the key.
TEST(TextScreenDump, NoDumpForARefusedConfigurationNorOntoADevice)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "hostsim_screen_dump";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "screen.bin";
    std::ofstream(file) << "an earlier run's screen";
    std::string error;
    // The earlier file is compared in full after the refusal, so even truncating it on opening
    // would fail the check.
    EXPECT_FALSE(machine_from("screen.dump = " + file.string() + "\ndos.verison = 6.22\n", error));
    EXPECT_NE(error.find("unknown setting dos.verison"), std::string::npos) << error;
    std::ifstream in(file);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "an earlier run's screen");

    const auto disk = folder / "disk";
    std::filesystem::create_symlink("/dev/full", disk);
    const auto fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& device : {disk, fifo}) {
        EXPECT_FALSE(machine_from("screen.dump = " + device.string() + "\n", error)) << device;
        EXPECT_NE(error.find("line 1: screen.dump: " + device.string() + ": a device or other special file"),
                  std::string::npos)
            << error;
    }
    std::filesystem::remove_all(folder);
}
