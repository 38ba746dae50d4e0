// The screen dump never replaces a file of the run: not the configuration's own file, not a
// file it names, not one of the program's files, whether that is known when the machine is
// built or only when it goes.

#include "host/dos/Exit.h"
#include "host/sim/DefaultMachine.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class TextScreenDumpFiles : public ::testing::Test {
protected:
    TextScreenDumpFiles()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) / (std::string("screendump_") + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "sub");
    }
    ~TextScreenDumpFiles() override { std::filesystem::remove_all(folder_); }

    std::string file(const char* name) const { return (folder_ / name).string(); }
    std::string write(const char* name, const std::string& bytes) const
    {
        testsupport::WriteFile(folder_ / name, bytes);
        return file(name);
    }

    std::filesystem::path folder_;
};

TEST_F(TextScreenDumpFiles, NamingAFileOfTheRunIsAConfigurationErrorNamingTheKey)
{
    const std::string rom = write("video.rom", std::string(512, '\x55'));
    const std::string edid = write("monitor.edid", std::string(128, '\0'));
    const std::string space = write("bridge.config", std::string(256, '\0'));
    const std::string log = write("PRAXOTEK.LOG", "an earlier run's log");
    std::filesystem::create_symlink(log, folder_ / "log.link");
    const std::string data = "rom.image = " + rom + "\nmonitor.edid_file = " + edid +
                             "\npci.config.3:0.0 = " + space + "\n";
    const std::string sim = write("pc.sim", data);
    const std::vector<dos::run_file> program_files = {{"the log file", log}};

    const struct {
        const char* what;
        std::string dump;   // the screen.dump value
        const char* named;  // the file of the run the error names
    } cases[] = {
        {"the configuration through another spelling", (folder_ / "sub" / ".." / "pc.sim").string(), "PRAXOTEK_SIM"},
        {"the option ROM image", rom, "rom.image"},
        {"the EDID file", edid, "monitor.edid_file"},
        {"a configuration space file", space, "pci.config.3:0.0"},
        {"the program's log through a link", file("log.link"), "the log file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("pc.sim", data + "screen.dump = " + c.dump + "\n");
        std::string error;
        auto settings = sim::config::load_file(sim, error);
        ASSERT_TRUE(settings) << error;
        EXPECT_FALSE(sim::build_machine(*settings, error, program_files));
        EXPECT_NE(error.find(": screen.dump: " + c.dump + ": the same file as " + c.named + " ("), std::string::npos)
            << error;
    }
    EXPECT_EQ(testsupport::ReadFile(log), "an earlier run's log");
}

// The program names its log only after its options: the dump looks again when it is due,
// and leaves the log as it is.
TEST_F(TextScreenDumpFiles, AFileOfTheRunKnownOnlyAtTheEndIsNotWritten)
{
    const std::string log = file("run.log");
    std::string error;
    auto settings = sim::config::parse("screen.dump = " + log + "\n", error);
    ASSERT_TRUE(settings) << error;
    auto pc = sim::build_machine(*settings, error);
    ASSERT_TRUE(pc) << error;
    pc->set_program_files({{"the log file", log}});
    write("run.log", "the run's log");
    pc->program_exit(0);
    ::testing::internal::CaptureStderr();
    pc.reset();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(testsupport::ReadFile(log), "the run's log");
    EXPECT_NE(said.find("sim: the text screen is not written: " + log + ": the same file as the log file (" + log + ")"),
              std::string::npos)
        << said;
}

// A program file that is not there yet is named by its name: PRAXOTEK.LOG is refused
// whether or not an earlier run left one.
TEST_F(TextScreenDumpFiles, AProgramFileNotThereYetIsNamedByItsName)
{
    const std::vector<dos::run_file> program_files = {{"the log file", file("PRAXOTEK.LOG")}};
    for (const std::string& dump : {file("PRAXOTEK.LOG"), file("sub/../PRAXOTEK.LOG")}) {
        SCOPED_TRACE(dump);
        std::string error;
        auto settings = sim::config::parse("screen.dump = " + dump + "\n", error);
        ASSERT_TRUE(settings) << error;
        EXPECT_FALSE(sim::build_machine(*settings, error, program_files));
        EXPECT_NE(error.find("screen.dump: " + dump + ": the same file as the log file ("), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(file("PRAXOTEK.LOG")));
    std::string error;
    auto settings = sim::config::parse("screen.dump = " + file("praxotek.log") + "\n", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(sim::build_machine(*settings, error, program_files)) << "another name: " << error;
}

// A dump name that is not the runner's own file at the end (a link to a file, a file with a
// second name) is left as it is, and the program ends with the status of a file it cannot
// write.
TEST_F(TextScreenDumpFiles, ANameThatIsNotTheRunnersOwnFileIsLeftAsItIs)
{
    const std::string target = write("target", "kept");
    std::filesystem::create_symlink(target, folder_ / "link.bin");
    std::filesystem::create_hard_link(target, folder_ / "hard.bin");
    for (const char* name : {"link.bin", "hard.bin"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto settings = sim::config::parse("screen.dump = " + file(name) + "\n", error);
        ASSERT_TRUE(settings) << error;
        auto pc = sim::build_machine(*settings, error);
        ASSERT_TRUE(pc) << error;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(pc->program_exit(0), dos::refused_file_exit_code);
        pc.reset();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("sim: the text screen is not written: " + file(name) + ": "), std::string::npos) << said;
        EXPECT_EQ(testsupport::ReadFile(target), "kept");
    }
    const std::string own = write("own.bin", "an earlier run's");
    std::string error;
    auto settings = sim::config::parse("screen.dump = " + own + "\n", error);
    ASSERT_TRUE(settings) << error;
    auto pc = sim::build_machine(*settings, error);
    ASSERT_TRUE(pc) << error;
    EXPECT_EQ(pc->program_exit(2), 2);
    pc.reset();
    EXPECT_EQ(testsupport::ReadFile(own).size(), 0x8000u) << "the runner's own file is rewritten";
}

// A stream is written through, never replaced: the dump and the log may both go there.
TEST_F(TextScreenDumpFiles, AStreamIsNoFileOfTheRun)
{
    std::string error;
    auto settings = sim::config::parse("screen.dump = /dev/null\n", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(sim::build_machine(*settings, error, {{"the log file", "/dev/null"}})) << error;
}

} // namespace
