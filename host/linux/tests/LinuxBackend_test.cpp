// The Linux backend against fixture trees laid out as sysfs, and reads of this machine.

#include "host/dos/Cpu.h"
#include "host/dos/Exit.h"
#include "host/dos/Dpmi.h"
#include "host/dos/Memory.h"
#include "host/dos/Ports.h"
#include "host/linux/LinuxBackend.h"
#include "SysfsFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <cstring>
#include <stdexcept>

namespace {

// Checks the Linux backend end to end: each test lays out a fixture tree as sysfs, builds a
// machine with build_linux_machine, installs it with dos::scoped_backend, and then reaches it only
// through the emulated PC's ports, physical mappings, peeks and pokes. fixture_options swaps the
// default refusal for one that throws Refused, so a test can catch a refusal and then check that
// the tree and the write log are unchanged. Parameterised suites repeat the gate and device-memory
// checks for a supported platform and for each reason the gate stays closed. The last test reads
// this machine's own tree and is skipped without root.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only host bridge 8086:4110 and graphics 8086:4102 count as supported here; with no driver bound
// to the graphics device, that pair opens the gate.
linuxpc::backend_options fixture_options(const SysfsFixture& tree)
{
    linuxpc::backend_options o;
    o.root = tree.root().string();
    o.supported_host_bridge = [](uint16_t v, uint16_t d) { return v == 0x8086 && d == 0x4110; };
    o.supported_graphics = [](uint16_t v, uint16_t d) { return v == 0x8086 && d == 0x4102; };
    o.refuse = [](const std::string& message) { throw Refused(message); };
    return o;
}

// Builds the mechanism #1 address: enable bit 31, bus in 23:16, device in 15:11, function in 10:8,
// then the register. For example, device 2 register 8 gives 0x80001008. The address port is set
// back to 0 after the data read.
uint32_t config_dword(unsigned bus, unsigned device, unsigned function, unsigned reg)
{
    dos::outp32(0xCF8, 0x80000000u | bus << 16 | device << 11 | function << 8 | reg);
    const uint32_t v = dos::inp32(0xCFC);
    dos::outp32(0xCF8, 0);
    return v;
}

class LinuxBackend : public ::testing::Test {
protected:
    // A failed build is recorded with its error text, but the result, null or not, is still
    // returned.
    std::unique_ptr<linuxpc::machine> build(const linuxpc::backend_options& o)
    {
        std::string error;
        auto m = linuxpc::build_linux_machine(o, report_, error);
        EXPECT_NE(m, nullptr) << error;
        return m;
    }

    SysfsFixture tree_{"linux"};
    linuxpc::backend_report report_;
};

TEST_F(LinuxBackend, ConfigurationSpaceThroughThePortsAndTheWindow)
{
    tree_.supported_platform();
    dos::scoped_backend installed(build(fixture_options(tree_)));
    // Vendor 8086 is in the low word and device 4110 in the high word of register 0.
    EXPECT_EQ(config_dword(0, 0, 0, 0x00), 0x41108086u);
    // Register 8 holds revision and class code, and its top byte is the base class, 0x03 for
    // display.
    EXPECT_EQ(config_dword(0, 2, 0, 0x08) >> 24, 0x03u) << "class byte of the graphics device";
    // This is a function other than the graphics device: configuration reads pass for it, unlike
    // its memory.
    EXPECT_EQ(config_dword(0, 0x1F, 0, 0x00), 0xBEEF1234u);
    EXPECT_EQ(config_dword(0, 3, 0, 0x00), 0xFFFFFFFFu) << "an absent function";
    // A dword read at register 0 shifted right by 16 gives the device id in the upper word.
    dos::outp32(0xCF8, 0x80000000u | 2 << 11 | 0x00);
    EXPECT_EQ(dos::inp32(0xCFC) >> 16, 0x4102u) << "the upper word of the dword";
    // The window at 0xE0000000 (host bridge 0x60): 4 KiB a function.
    uint32_t window = 0;
    // The window offset is bus<<20 | device<<15 | function<<12 | register. Device 2 starts at
    // 0x10000, so its device id is at +0x10002, and 0x20000 bytes cover devices 0 to 3 of bus 0.
    ASSERT_TRUE(dos::current_backend().dpmi_map_physical(0xE0000000u, 0x20000, window));
    EXPECT_EQ(dos::peek16(window + (2u << 15) + 2), 0x4102);
    // This is register 0x50 of bus 0 device 0, the host bridge.
    EXPECT_EQ(dos::peek32(window + 0x50), 0x40u);
    // 3<<15 is device 3, which is absent, and through the window it reads all ones as it does
    // through the ports.
    EXPECT_EQ(dos::peek32(window + (3u << 15)), 0xFFFFFFFFu);
}

TEST_F(LinuxBackend, DeviceMemoryAndTheOptionRom)
{
    tree_.supported_platform();
    {
        // A register of the graphics device, as the fixture's region 0 holds it.
        std::fstream region(tree_.folder(FixtureFunction(0, 2, 0, 0, 0, 0)) / "resource0",
                            std::ios::in | std::ios::out | std::ios::binary);
        // Writes 0x12342001 little-endian at offset 0x2020 of resource0 before the build, so the
        // mapped read below can only come from that file.
        region.seekp(0x2020);
        const char word[4] = {0x01, 0x20, 0x34, 0x12};
        region.write(word, 4);
    }
    dos::scoped_backend installed(build(fixture_options(tree_)));
    uint32_t linear = 0;
    // 0xFEB00000 is region 0 of the graphics function. With the gate open, the read below is
    // served from resource0.
    ASSERT_TRUE(dos::current_backend().dpmi_map_physical(0xFEB00000, 0x80000, linear));
    EXPECT_EQ(dos::peek32(linear + 0x2020), 0x12342001u);
    // An option ROM image starts with 55 AA, read little-endian as 0xAA55. Byte 2 gives its length
    // in 512-byte blocks, so 64 means 32 KiB.
    EXPECT_EQ(dos::peek16(0xC0000), 0xAA55) << "the graphics device's rom file at 0xC0000";
    EXPECT_EQ(dos::peek8(0xC0002), 64);
}

// One gate platform: the device ids under vendor 8086, the driver bound to graphics (empty for
// none), whether writes pass, and text the refusal must contain.
struct GateCase {
    const char* name;
    uint16_t bridge;
    uint16_t graphics;
    const char* driver;
    bool allowed;
    const char* reason;
};

// Only the first case matches the supported pair without a driver. Each other case breaks one
// condition, so each closing reason is seen alone.
const GateCase gate_cases[] = {
    {"Supported", 0x4110, 0x4102, "", true, ""},
    {"DriverBound", 0x4110, 0x4102, "kitfb", false, "the kernel driver kitfb is bound to the graphics device"},
    {"OtherBridge", 0x0D57, 0x4102, "", false, "the host bridge is not one the program supports"},
    {"OtherGraphics", 0x4110, 0x1042, "", false, "the graphics device is not one the program supports"},
};

class WriteGate : public ::testing::TestWithParam<GateCase> {
protected:
    SysfsFixture tree_{"gate"};
};

TEST_P(WriteGate, OpensOnlyOnTheSupportedPlatformWithoutADriver)
{
    const GateCase& c = GetParam();
    FixtureFunction bridge(0, 0, 0, 0x8086, c.bridge, 0x060000);
    tree_.add(bridge);
    FixtureFunction graphics(0, 2, 0, 0x8086, c.graphics, 0x030000);
    graphics.driver = c.driver;
    tree_.add(graphics);
    const std::string log = (tree_.root().parent_path() / "writes.log").string();
    linuxpc::backend_options o = fixture_options(tree_);
    o.write_log = log;
    linuxpc::backend_report report;
    std::string error;
    dos::scoped_backend installed(linuxpc::build_linux_machine(o, report, error));
    EXPECT_EQ(report.writes_allowed, c.allowed);
    // The report names the graphics device whether the gate is open or closed.
    EXPECT_NE(report.line().find("graphics device 0000:00:02.0 8086:"), std::string::npos) << report.line();

    // A snapshot of the config file, compared after a refused write.
    const auto before = tree_.read(tree_.folder(graphics) / "config");
    // This selects device 2 register 4, the command register. The value 7 sets I/O space, memory
    // space and bus master.
    dos::outp32(0xCF8, 0x80000000u | 2 << 11 | 0x04);
    if (c.allowed) {
        // An open gate lets the write reach byte 4 of the config file and logs it as one line.
        dos::outp32(0xCFC, 0x00000007);
        EXPECT_EQ(tree_.read(tree_.folder(graphics) / "config")[4], 0x07);
        EXPECT_NE(tree_.read(log).size(), 0u) << "the write is in the write log";
    } else {
        // A closed gate makes the data-port write call refuse, which throws here. Reaching
        // ADD_FAILURE means the write went through.
        try {
            dos::outp32(0xCFC, 0x00000007);
            ADD_FAILURE() << "the write was not refused";
        } catch (const Refused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
        // A port outside 0xCF8-0xCFF (0x3C4, a VGA sequencer port) asks the gate as well.
        EXPECT_THROW(dos::outp32(0x3C4, 1), Refused) << "an I/O port";
        // The refusal comes before any write, and only passed writes are logged, so both files
        // stay as they were.
        EXPECT_EQ(tree_.read(tree_.folder(graphics) / "config"), before);
        EXPECT_TRUE(tree_.read(log).empty());
    }
}

// The case name becomes the test-name suffix, for example
// Platforms/WriteGate.OpensOnlyOnTheSupportedPlatformWithoutADriver/DriverBound.
INSTANTIATE_TEST_SUITE_P(Platforms, WriteGate, ::testing::ValuesIn(gate_cases),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(LinuxBackend, AWriteToDeviceMemoryThroughAClosedGateIsRefused)
{
    // A bound driver named kitfb keeps the gate closed on an otherwise supported platform.
    tree_.supported_platform("kitfb");
    dos::scoped_backend installed(build(fixture_options(tree_)));
    uint32_t linear = 0;
    ASSERT_TRUE(dos::current_backend().dpmi_map_physical(0xFEB00000, 0x80000, linear));
    // No byte of the poke reaches resource0, which stays 0 at 0x2020.
    EXPECT_THROW(dos::poke32(linear + 0x2020, 1), Refused);
    EXPECT_EQ(tree_.read(tree_.folder(FixtureFunction(0, 2, 0, 0, 0, 0)) / "resource0")[0x2020], 0);
    uint32_t window = 0;
    ASSERT_TRUE(dos::current_backend().dpmi_map_physical(0xE0000000u, 0x1000, window));
    // Writes through the configuration window ask the gate just as port writes do.
    EXPECT_THROW(dos::poke8(window + 0x50, 0), Refused) << "the configuration window";
}

// Device memory is read only where writes are allowed: the graphics function that the gate
// accepts. Any other region is never opened; its first access ends the run, naming it.
struct ReadCase {
    const char* name;
    uint16_t bridge;     // host bridge device id
    const char* driver;  // bound to the graphics device
    bool graphics_read;
    const char* reason;  // of a refused graphics read
};

// The graphics ids stay supported in every case, and only the bridge and the bound driver vary.
const ReadCase read_cases[] = {
    {"Accepted", 0x4110, "", true, ""},
    {"DriverBound", 0x4110, "kitfb", false, "the kernel driver kitfb is bound to the graphics device"},
    {"OtherBridge", 0x0D57, "", false, "the host bridge is not one the program supports"},
};

class DeviceMemoryReads : public ::testing::TestWithParam<ReadCase> {
protected:
    SysfsFixture tree_{"reads"};
};

TEST_P(DeviceMemoryReads, OnlyTheAcceptedGraphicsFunctionIsReached)
{
    const ReadCase& c = GetParam();
    // A 4096-byte config is the extended space of a root reader, not the 64-byte view that
    // StartRefusals shows being refused.
    FixtureFunction bridge(0, 0, 0, 0x8086, c.bridge, 0x060000, 4096);
    bridge.config[0x50] = 0x40;
    tree_.add(bridge);
    FixtureFunction graphics(0, 2, 0, 0x8086, 0x4102, 0x030000);
    graphics.add_memory_region(0, 0xFEB00000, 0x80000);
    graphics.add_memory_region(2, 0xD0000000, 0x8000000);
    graphics.driver = c.driver;
    tree_.add(graphics);
    // A function that is not the graphics device; its region must stay unreached whatever the gate
    // decides.
    FixtureFunction network(0, 0x1F, 0, 0x1234, 0xBEEF, 0x020000);
    network.add_memory_region(0, 0xFE000000, 0x1000);  // a memory window below 4 GiB
    tree_.add(network);
    {
        std::fstream region(tree_.folder(graphics) / "resource0", std::ios::in | std::ios::out | std::ios::binary);
        region.seekp(0x2020);
        const char word[4] = {0x01, 0x20, 0x34, 0x12};
        region.write(word, 4);
    }
    FixtureOpenCounter opens(tree_);
    linuxpc::backend_report report;
    std::string error;
    dos::scoped_backend installed(linuxpc::build_linux_machine(fixture_options(tree_), report, error));
    ASSERT_TRUE(dos::backend_installed()) << error;

    uint32_t registers = 0;
    ASSERT_TRUE(dos::current_backend().dpmi_map_physical(0xFEB00000, 0x80000, registers));
    if (c.graphics_read) {
        EXPECT_EQ(dos::peek32(registers + 0x2020), 0x12342001u);
        EXPECT_GT(opens.opens(graphics.name(), "resource0"), 0) << "its resource file is read";
    } else {
        try {
            dos::peek32(registers + 0x2020);
            ADD_FAILURE() << "the read was not refused";
        } catch (const Refused& refused) {
            const std::string message = refused.what();
            // The message names the region the way refused_window's `what` does and carries the
            // gate's closed reason.
            EXPECT_NE(message.find("read refused: memory of 0000:00:02.0 region 0 at 0xFEB00000"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_THROW(dos::poke32(registers + 0x2020, 0), Refused) << "nor written";
        // When refused, the graphics function's region files are not opened at all, not only left
        // unread.
        EXPECT_EQ(opens.resource_opens(graphics.name()), 0) << "none of its resource files is opened";
    }

    uint32_t window = 0;
    // This maps the network function's region 0. It is refused in every case because it is not the
    // graphics device.
    ASSERT_TRUE(dos::current_backend().dpmi_map_physical(0xFE000000, 0x1000, window));
    try {
        dos::peek8(window);
        ADD_FAILURE() << "the other function's memory was read";
    } catch (const Refused& refused) {
        EXPECT_NE(std::string(refused.what()).find("0000:00:1f.0 is not the graphics device"), std::string::npos)
            << refused.what();
    }
    EXPECT_THROW(dos::poke8(window, 1), Refused);
    EXPECT_EQ(opens.resource_opens(network.name()), 0) << "the other function is never opened beyond config";
    // The file is still all zeros, so no refused access touched it.
    EXPECT_EQ(tree_.read(tree_.folder(network) / "resource0"), std::vector<uint8_t>(0x1000, 0));
}

INSTANTIATE_TEST_SUITE_P(Platforms, DeviceMemoryReads, ::testing::ValuesIn(read_cases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Build failures in the order the build meets them: an unreadable root, an empty root, a config
// that shows only 64 bytes, and a write log that is a device.
TEST_F(LinuxBackend, StartRefusals)
{
    std::string error;
    linuxpc::backend_options o = fixture_options(tree_);
    // A folder that does not exist makes the directory listing fail with "cannot read".
    o.root = (tree_.root() / "absent").string();
    EXPECT_EQ(linuxpc::build_linux_machine(o, report_, error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    o = fixture_options(tree_);
    EXPECT_EQ(linuxpc::build_linux_machine(o, report_, error), nullptr) << "no function";
    EXPECT_NE(error.find("no PCI function"), std::string::npos) << error;

    // 64 bytes is what a non-root reader gets from the config file, so the build asks to run as
    // root.
    tree_.add(FixtureFunction(0, 0, 0, 0x8086, 0x4110, 0x060000, 64));
    EXPECT_EQ(linuxpc::build_linux_machine(o, report_, error), nullptr) << "64 bytes: not root";
    EXPECT_NE(error.find("must run as root"), std::string::npos) << error;

    SysfsFixture full_tree("log");
    full_tree.supported_platform();
    o = fixture_options(full_tree);
    // /dev/full is refused before opening, and the report carries refusal_status.
    o.write_log = "/dev/full";  // a device: refused before it is opened
    EXPECT_EQ(linuxpc::build_linux_machine(o, report_, error), nullptr);
    EXPECT_EQ(error, "cannot write the write log /dev/full: a device or other special file, not a regular file");
    EXPECT_EQ(report_.failure_status, linuxpc::refusal_status);
}

// The write log is the runner's own file: a link to a file is left as it is, and the program
// ends with the status of a file it cannot write.
TEST_F(LinuxBackend, AWriteLogThatIsALinkIsNotWrittenThrough)
{
    tree_.supported_platform();
    const std::filesystem::path target = tree_.root() / "kept.txt";
    // The link lies inside the tree root, named writes.log, and points at kept.txt.
    const std::filesystem::path link = tree_.root() / "writes.log";
    std::ofstream(target) << "kept";
    std::filesystem::create_symlink(target, link);
    linuxpc::backend_options o = fixture_options(tree_);
    o.write_log = link.string();
    std::string error;
    EXPECT_EQ(linuxpc::build_linux_machine(o, report_, error), nullptr);
    EXPECT_EQ(error, "cannot write the write log " + link.string() + ": a symbolic link, not written through");
    // A link ends with dos::refused_file_exit_code, a different status from the device case above.
    EXPECT_EQ(report_.failure_status, dos::refused_file_exit_code);
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept");
}

TEST_F(LinuxBackend, MissingMsrDeviceRefusesMsrReads)
{
    tree_.supported_platform();
    linuxpc::backend_options o = fixture_options(tree_);
    // The MSR device path does not exist, so MSR reads that need it fail.
    o.msr_device = (tree_.root() / "no-msr").string();
    dos::scoped_backend installed(build(o));
    uint64_t value = 0;
    EXPECT_FALSE(dos::current_backend().read_msr(0x17, value));
    uint64_t tsc = 0;
    EXPECT_TRUE(dos::current_backend().read_msr(0x10, tsc)) << "the time-stamp counter is no MSR read";
}

TEST_F(LinuxBackend, VideoBiosCallsAreRefusedAsUnknownFunctions)
{
    tree_.supported_platform();
    dos::scoped_backend installed(build(fixture_options(tree_)));
    dos::rm_registers regs;
    // AX=4F00h is VBE function 00h. A handled call returns 004Fh, so AX left unchanged after a
    // successful simulation means the call was not served.
    regs.eax = 0x4F00;
    EXPECT_TRUE(dos::current_backend().dpmi_simulate_real_mode_interrupt(0x10, regs));
    EXPECT_EQ(regs.eax, 0x4F00u) << "AX is not 004Fh: the call failed";
}

// This machine, read only: skipped where its sysfs tree cannot be read in full.
TEST(LinuxMachine, ReadsThisMachinesConfigurationSpaceAndProcessor)
{
    if (geteuid() != 0 || !std::filesystem::exists(linuxpc::sysfs_pci::machine_root))
        GTEST_SKIP() << "needs root and " << linuxpc::sysfs_pci::machine_root;
    linuxpc::backend_options o;  // nothing supported: the gate stays closed
    o.refuse = [](const std::string& message) { throw Refused(message); };
    linuxpc::backend_report report;
    std::string error;
    auto m = linuxpc::build_linux_machine(o, report, error);
    if (!m)
        GTEST_SKIP() << error;
    EXPECT_FALSE(report.writes_allowed);
    // This reference stays valid after the move: moving the unique_ptr moves ownership, not the
    // machine it points to.
    const auto& functions = m->pci_functions().functions();
    dos::scoped_backend installed(std::move(m));
    for (const auto& f : functions) {
        // For each listed function, register 0 read through the ports must match the ids taken
        // when the tree was listed.
        const uint32_t id = config_dword(f.bus, f.device, f.function, 0);
        EXPECT_EQ(id, uint32_t(f.device_id) << 16 | f.vendor) << f.name();
    }
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("vendor_id", 0) != 0)
            continue;
        // CPUID leaf 0 gives the 12-character vendor string in EBX, EDX, ECX order, which is
        // checked against the vendor_id line of /proc/cpuinfo.
        const dos::cpuid_regs r = dos::cpuid(0, 0);
        char vendor[13] = {};
        std::memcpy(vendor, &r.ebx, 4);
        std::memcpy(vendor + 4, &r.edx, 4);
        std::memcpy(vendor + 8, &r.ecx, 4);
        EXPECT_NE(line.find(vendor), std::string::npos) << line << " / " << vendor;
        break;
    }
}

}  // namespace
