// No output of a run lands on one of its inputs: the simulated PC's screen dump naming the
// configuration, a file it names or one of the program's files is a configuration error,
// and a log (-f) naming an input is refused as a log that cannot be opened. Either way
// every input keeps its bytes.

#include "ProgramRun.h"
#include "diagnostics/framework/Output.h"
#include "testsupport/FileBytes.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr unsigned generous_seconds = 120;

// The machine's data files, as the configuration names them (relative to the run's folder).
const char machine_data[] = "rom.image = video.rom\n"
                            "monitor.edid_file = monitor.edid\n"
                            "pci.config.3:0.0 = net.config\n";

// A 512-byte option ROM whose bytes sum to 0.
std::string small_rom()
{
    std::string rom(512, '\0');
    rom[0] = char(0x55);
    rom[1] = char(0xAA);
    rom[2] = 1;
    rom[3] = char(-testsupport::ByteSum(rom));
    return rom;
}

// An EDID block with its fixed header, summing to 0.
std::string small_edid()
{
    std::string edid(128, '\0');
    for (int i = 1; i < 7; ++i)
        edid[i] = char(0xFF);
    edid[18] = 1;
    edid[19] = 3;
    edid[127] = char(-testsupport::ByteSum(edid));
    return edid;
}

// A network function's 256-byte configuration space.
std::string network_space()
{
    std::string space(256, '\0');
    const char head[] = {char(0xEC), 0x10, 0x68, char(0x81), 0x07, 0x04, 0x10, 0x00, 0x15, 0x00, 0x00, 0x02};
    std::copy(std::begin(head), std::end(head), space.begin());
    return space;
}

class InputsKept : public ::testing::Test {
protected:
    InputsKept()
    {
        folder_.set_time_limit(generous_seconds);
        inputs_ = {{"video.rom", small_rom()},
                   {"monitor.edid", small_edid()},
                   {"net.config", network_space()},
                   {"run.ini", "-o color off\n"},
                   {"PRAXOTEK.CRC", "00000001 0111 12345678\n"}};
        for (const auto& [name, bytes] : inputs_)
            folder_.write(name.c_str(), bytes);
        std::filesystem::create_symlink("pc.sim", folder_.file("sim.link"));
        std::filesystem::create_symlink("PRAXOTEK.CRC", folder_.file("crc.link"));
    }

    // Writes the configuration with its data files and the screen dump, and runs praxotek.
    ProgramRun run(const std::vector<std::string>& args, const std::string& dump)
    {
        config_ = std::string(machine_data) + "screen.dump = " + dump + "\n";
        folder_.write("pc.sim", config_);
        std::filesystem::remove(folder_.file("screen.bin"));
        return folder_.run_configured_by(args, folder_.file("pc.sim"));
    }

    void expect_inputs_kept() const
    {
        EXPECT_EQ(testsupport::ReadFile(folder_.file("pc.sim")), config_);
        for (const auto& [name, bytes] : inputs_)
            EXPECT_EQ(testsupport::ReadFile(folder_.file(name.c_str())), bytes) << name;
    }

    ProgramFolder folder_;
    std::map<std::string, std::string> inputs_;
    std::string config_;
};

TEST_F(InputsKept, TheScreenDumpNamingAFileOfTheRunIsAConfigurationError)
{
    const struct {
        std::string dump;
        const char* named; // what the error names
    } cases[] = {
        {"./pc.sim", "PRAXOTEK_SIM"},
        {"sim.link", "PRAXOTEK_SIM"},
        {"video.rom", "rom.image"},
        {"monitor.edid", "monitor.edid_file"},
        {"net.config", "pci.config.3:0.0"},
        {"PRAXOTEK.LOG", "the log file"},
        {"METRICS.LOG", "the metrics file"},
        {"crc.link", "the CRC file"},
    };
    // What an earlier run wrote: this run would write it again, but must not lose it first.
    const std::map<std::string, std::string> outputs = {{"PRAXOTEK.LOG", "an earlier run's log\n"},
                                                        {"METRICS.LOG", "an earlier run's metrics\n"}};
    for (const auto& [name, bytes] : outputs)
        folder_.write(name.c_str(), bytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump);
        const ProgramRun r = run({"-t", "all", "off"}, c.dump);
        EXPECT_EQ(r.exit_code, 9) << r.out << r.err;
        EXPECT_TRUE(contains(r.err, "praxotek: the simulated PC does not start: " + folder_.file("pc.sim").string()))
            << r.err;
        EXPECT_TRUE(contains(r.err, ": screen.dump: " + c.dump + ": the same file as " + c.named + " (")) << r.err;
        EXPECT_EQ(r.out, "") << "the program did not run";
        expect_inputs_kept();
        for (const auto& [name, bytes] : outputs)
            EXPECT_EQ(testsupport::ReadFile(folder_.file(name.c_str())), bytes) << name;
    }
}

// The log and the metrics file are files of the run before any run wrote them.
TEST_F(InputsKept, TheScreenDumpNamingTheLogIsAConfigurationErrorAlsoWhenThereIsNoLog)
{
    for (const char* dump : {"PRAXOTEK.LOG", "./PRAXOTEK.LOG", "METRICS.LOG"}) {
        SCOPED_TRACE(dump);
        const ProgramRun r = run({"-t", "all", "off"}, dump);
        EXPECT_EQ(r.exit_code, 9) << r.out << r.err;
        EXPECT_TRUE(contains(r.err, ": screen.dump: " + std::string(dump) + ": the same file as the ")) << r.err;
        EXPECT_EQ(r.out, "") << "the program did not run";
        EXPECT_FALSE(std::filesystem::exists(folder_.file("PRAXOTEK.LOG")));
        EXPECT_FALSE(std::filesystem::exists(folder_.file("METRICS.LOG")));
        expect_inputs_kept();
    }
}

TEST_F(InputsKept, ALogNamingAnInputIsRefusedAndTheRunEndsWithThree)
{
    const struct {
        std::vector<std::string> args; // after -t all off
        std::string log;
        const char* named;
    } cases[] = {
        {{"-f", "pc.sim"}, "pc.sim", "PRAXOTEK_SIM"},
        {{"-f", "./pc.sim"}, "./pc.sim", "PRAXOTEK_SIM"},
        {{"-f", "sim.link"}, "sim.link", "PRAXOTEK_SIM"},
        {{"-f", "video.rom"}, "video.rom", "rom.image"},
        {{"-f", "monitor.edid"}, "monitor.edid", "monitor.edid_file"},
        {{"-f", "net.config"}, "net.config", "pci.config.3:0.0"},
        {{"-i", "run.ini", "-f", "run.ini"}, "run.ini", "the INI file"},
        {{"-f", "crc.link"}, "crc.link", "the CRC file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        std::vector<std::string> args = {"-t", "all", "off"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun r = run(args, "screen.bin");
        EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
        EXPECT_TRUE(contains(r.err, std::string(LOG_OPEN_WARNING) + c.log + ": the same file as " + c.named + " ("))
            << r.err;
        EXPECT_TRUE(contains(r.out, "Error: The log file " + c.log + " could not be written!")) << r.out;
        EXPECT_EQ(r.screen, "") << "an abnormal end dumps no screen";
        expect_inputs_kept();
    }
}

// The log is named only by the options, after the machine came up: the dump looks at the
// end, and leaves the log as the run wrote it.
TEST_F(InputsKept, TheScreenDumpNamingTheLogGivenWithFIsNotWritten)
{
    const ProgramRun r = run({"-t", "all", "off", "-f", "run.log"}, "run.log");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "sim: the text screen is not written: run.log: the same file as the log file (run.log)"))
        << r.err;
    EXPECT_TRUE(contains(testsupport::ReadFile(folder_.file("run.log")), "All the selected tests passed"));
    expect_inputs_kept();
}

} // namespace
