// The program on the Linux backend: on this machine (read only, and only where the program
// would find nothing it supports) and on fixture trees laid out as sysfs.

#include "ProgramRun.h"

#include "diagnostics/platform/ChipsetFamily.h"
#include "host/dos/Cpu.h"
#include "host/linux/LinuxBackend.h"
#include "host/linux/tests/SysfsFixture.h"
#include "testsupport/InputKinds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

bool in_table(std::span<const ChipsetFamily> table, uint16_t vendor, uint16_t device)
{
    return vendor == CHIPSET_VENDOR && std::any_of(table.begin(), table.end(), [device](const ChipsetFamily& f) {
               return std::find(f.device_ids.begin(), f.device_ids.end(), device) != f.device_ids.end();
           });
}

class LinuxRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.set_environment("PRAXOTEK_BACKEND", "linux");
        folder_.set_environment("PRAXOTEK_LINUX_WRITE_LOG", write_log().string());
    }
    std::filesystem::path write_log() const { return folder_.file("writes.log"); }

    ProgramFolder folder_;
};

TEST_F(LinuxRun, ThisMachineStopsAtTheStartUpChecksHavingWrittenNothing)
{
    if (geteuid() != 0 || !std::filesystem::exists(linuxpc::sysfs_pci::machine_root))
        GTEST_SKIP() << "needs root and " << linuxpc::sysfs_pci::machine_root;
    // Read-only look first: on a machine whose chipset the program supports the run could
    // write to the hardware, so it is not made here.
    linuxpc::backend_options look;
    look.supported_host_bridge = [](uint16_t v, uint16_t d) { return in_table(mch_family_table(), v, d); };
    look.supported_graphics = [](uint16_t v, uint16_t d) { return in_table(gfx_family_table(), v, d); };
    linuxpc::backend_report found;
    std::string error;
    if (!linuxpc::build_linux_machine(look, found, error))
        GTEST_SKIP() << "the Linux backend does not start here: " << error;
    if (found.host_bridge.find("(supported") != std::string::npos)
        GTEST_SKIP() << "this machine's host bridge is supported: the program could write to it";

    const ProgramRun r = folder_.run({});
    EXPECT_EQ(r.exit_code, 2) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "Error: Supported memory controller hub not found!")) << r.out;
    EXPECT_EQ(r.backend, found.line()) << "the devices found, on standard error";
    EXPECT_TRUE(contains(r.backend, "writes to the machine refused")) << r.backend;
    ASSERT_TRUE(std::filesystem::exists(write_log()));
    EXPECT_EQ(read_whole_file(write_log()), "") << "nothing was written to the machine";
    EXPECT_FALSE(r.log_written);
}

TEST_F(LinuxRun, InformationTestsOnAFixtureTree)
{
    SysfsFixture tree("run");
    tree.supported_platform();
    folder_.set_environment("PRAXOTEK_LINUX_ROOT", tree.root().string());
    FixtureOpenCounter opens(tree);
    const ProgramRun r = folder_.run({"-t", "all", "off", "-t", "pci_info", "on", "-t", "cpu_info", "on"});
    // Without a driver the graphics device's memory is read; the network function's memory
    // window is never opened, only its configuration space.
    EXPECT_GT(opens.resource_opens("0000:00:02.0"), 0);
    EXPECT_EQ(opens.resource_opens("0000:00:1f.0"), 0);
    EXPECT_GT(opens.opens("0000:00:1f.0", "config"), 0);
    // The fixture's register window has no graphics engine behind it, so the set-up flush of
    // the command ring times out: a failure outside the test table, reported as such (status
    // 2); the information tests still run.
    EXPECT_EQ(r.exit_code, 2) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "Outside the Test Table")) << r.out;
    EXPECT_TRUE(contains(r.backend, "host bridge 0000:00:00.0 8086:4110 (supported)")) << r.backend;
    EXPECT_TRUE(contains(r.backend, "graphics device 0000:00:02.0 8086:4102 (supported)")) << r.backend;
    // The PCI information test lists the fixture's three functions.
    EXPECT_TRUE(contains(r.log, "Device ID:\t\t0x4110")) << r.log;
    EXPECT_TRUE(contains(r.log, "Device ID:\t\t0x4102")) << r.log;
    EXPECT_TRUE(contains(r.log, "Device ID:\t\t0xBEEF")) << r.log;
    EXPECT_TRUE(contains(r.log, "Vendor ID:\t\t0x1234\t\tUnknown")) << r.log;
    EXPECT_TRUE(contains(r.log, "Interrupt Line:\t\t0x0B\t\tIRQ11")) << r.log;
    // The processor test reads this machine's processor.
    const dos::cpuid_regs leaf0 = [] {
        linuxpc::host_cpu cpu;
        return cpu.cpuid(0, 0);
    }();
    char vendor[13] = {};
    std::memcpy(vendor, &leaf0.ebx, 4);
    std::memcpy(vendor + 4, &leaf0.edx, 4);
    std::memcpy(vendor + 8, &leaf0.ecx, 4);
    EXPECT_TRUE(contains(r.log, vendor)) << vendor << "\n" << r.log;
    EXPECT_FALSE(contains(r.log, "GenuineQuarn")) << "not the simulated processor";
}

TEST_F(LinuxRun, ADriverOnTheGraphicsDeviceRefusesTheFirstWrite)
{
    SysfsFixture tree("driver");
    tree.supported_platform("kitfb");
    folder_.set_environment("PRAXOTEK_LINUX_ROOT", tree.root().string());
    const auto before = tree.read(tree.root() / "0000:00:02.0" / "config");
    FixtureOpenCounter opens(tree);
    const ProgramRun r = folder_.run({"-o", "debug", "on", "-t", "all", "off", "-t", "pci_info", "on"});
    EXPECT_EQ(r.exit_code, linuxpc::refusal_status) << r.out << r.err;
    EXPECT_EQ(opens.resource_opens("0000:00:02.0"), 0) << "none of its resource files is opened";
    EXPECT_EQ(opens.resource_opens("0000:00:1f.0"), 0);
    EXPECT_TRUE(contains(r.err, "praxotek: write refused: ")) << r.err;
    EXPECT_TRUE(contains(r.err, "the kernel driver kitfb is bound to the graphics device")) << r.err;
    EXPECT_EQ(tree.read(tree.root() / "0000:00:02.0" / "config"), before);
    EXPECT_EQ(read_whole_file(write_log()), "");
}

// A host bridge the program does not know makes no write at start (the bus-master enabler
// acts only for known families), so with -o debug on the first access the gate refuses is
// the graphics-memory set-up's read: it ends the run, and no resource file is opened.
TEST_F(LinuxRun, ARefusedReadOfDeviceMemoryEndsTheRun)
{
    SysfsFixture tree("read");
    FixtureFunction bridge(0, 0, 0, 0x8086, 0x0D57, 0x060000, 4096);
    bridge.config[0x50] = 0x40;
    tree.add(bridge);
    FixtureFunction graphics(0, 2, 0, 0x8086, 0x4102, 0x030000);
    graphics.add_memory_region(0, 0xFEB00000, 0x80000);
    graphics.add_memory_region(2, 0xD0000000, 0x8000000);
    tree.add(graphics);
    folder_.set_environment("PRAXOTEK_LINUX_ROOT", tree.root().string());
    FixtureOpenCounter opens(tree);
    const ProgramRun r = folder_.run({"-o", "debug", "on", "-t", "all", "off"});
    EXPECT_EQ(r.exit_code, linuxpc::refusal_status) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "praxotek: read refused: memory of 0000:00:02.0 region ")) << r.err;
    EXPECT_TRUE(contains(r.err, "the host bridge is not one the program supports")) << r.err;
    EXPECT_EQ(opens.resource_opens("0000:00:02.0"), 0);
    EXPECT_EQ(read_whole_file(write_log()), "");
}

// The tree's files are opened without blocking and taken only when they are regular files;
// config and resource are read up to 4 KiB. A file that breaks this (a FIFO, a device
// through a link, a folder, one byte too many) ends the run with status 8 and a line naming
// it, at start for the files read then, at the first access for a region's resourceN; a
// FIFO never blocks the program.
struct TreeFileCase {
    const char* name;
    const char* file;  // in the graphics device's folder
    testsupport::InputKind kind;
    const char* why;   // at start; null: refused where it is mapped
};

const TreeFileCase tree_file_cases[] = {
    {"ConfigFifo", "config", testsupport::InputKind::Fifo, "not a regular file"},
    {"ConfigLinkToDevZero", "config", testsupport::InputKind::LinkToDevZero, "not a regular file"},
    {"ConfigFolder", "config", testsupport::InputKind::Folder, "not a regular file"},
    {"ConfigOneByteOver", "config", testsupport::InputKind::OneByteOver, "larger than 4096 bytes"},
    {"ResourceLinkToDevZero", "resource", testsupport::InputKind::LinkToDevZero, "not a regular file"},
    {"ResourceFifo", "resource", testsupport::InputKind::Fifo, "not a regular file"},
    {"ResourceOneByteOver", "resource", testsupport::InputKind::OneByteOver, "larger than 4096 bytes"},
    {"RomFifo", "rom", testsupport::InputKind::Fifo, "not a regular file"},
    {"RomLinkToDevZero", "rom", testsupport::InputKind::LinkToDevZero, "not a regular file"},
    {"RegionFifo", "resource0", testsupport::InputKind::Fifo, nullptr},
    {"RegionLinkToDevZero", "resource0", testsupport::InputKind::LinkToDevZero, nullptr},
};

class TreeFiles : public ::testing::TestWithParam<TreeFileCase> {
protected:
    ProgramFolder folder_;
};

TEST_P(TreeFiles, AFileThatIsNoRegularFileOrTooLargeEndsTheRunWithStatus8)
{
    const TreeFileCase& c = GetParam();
    SysfsFixture tree("files");
    tree.supported_platform();
    const std::filesystem::path file = tree.root() / "0000:00:02.0" / c.file;
    const bool resource = std::string(c.file) == "resource";
    testsupport::MakeInput(c.kind, file, resource ? linuxpc::resource_file_limit : linuxpc::config_file_limit);
    folder_.set_environment("PRAXOTEK_BACKEND", "linux");
    folder_.set_environment("PRAXOTEK_LINUX_ROOT", tree.root().string());
    folder_.set_time_limit(120);  // a program that blocks on the FIFO fails instead of hanging
    const ProgramRun r = folder_.run({"-t", "all", "off", "-t", "pci_info", "on"});
    EXPECT_EQ(r.exit_code, linuxpc::refusal_status) << r.out << r.err;
    if (c.why != nullptr) {
        EXPECT_TRUE(contains(r.err, "praxotek: the Linux backend does not start: " + file.string() + ": " + c.why))
            << r.err;
        EXPECT_EQ(r.backend, "") << "no machine was built";
    } else {
        EXPECT_TRUE(contains(r.err, "praxotek: cannot map " + file.string() + ": not a regular file")) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TreeFiles, ::testing::ValuesIn(tree_file_cases),
                         [](const ::testing::TestParamInfo<TreeFileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LinuxRun, BackendChoiceAndTheSimulatedPcsLine)
{
    ProgramFolder sim;
    const ProgramRun r = sim.run({"-t", "all", "off"});
    EXPECT_EQ(r.backend, "praxotek: running on the simulated PC");

    folder_.set_environment("PRAXOTEK_BACKEND", "vax");
    const ProgramRun bad = folder_.run({});
    EXPECT_EQ(bad.exit_code, 9);
    EXPECT_TRUE(contains(bad.err, "PRAXOTEK_BACKEND names no backend: \"vax\"")) << bad.err;
}

}  // namespace
