// praxotek end to end: the binary on the simulated PC, each run checked by its exit code,
// what it showed and what it logged.

#include "ProgramRun.h"

#include "diagnostics/framework/Output.h"

namespace {

// Every start-up check's failure: the settings that make it fail and its line.
struct StartupCase {
    // The simulated PC's settings that the run is configured by; each case changes a single
    // setting of the default machine, which otherwise passes every check.
    const char* settings;
    // The exact line, with its trailing blank line, that the refused run shows on standard output.
    const char* line;
};

// AllSixChecksRunInTheirOrder walks this array and expects each line after the one before, so the
// entries must stay in the order the program runs its checks.
const StartupCase startup_cases[] = {
    {"pci.host_bridge = 8086:2A00\n", "Error: Supported memory controller hub not found!\n\n"},
    {"pci.graphics = 8086:2A02\n", "Error: Supported graphics controller not found!\n\n"},
    {"dos.true_dos_mode = no\n", "Error: Not running in true DOS mode!\n\n"},
    {"dos.version = 6.20\n", "Error: Incorrect DOS version (must be >= 6.22)!\n\n"},
    {"dos.emm_driver = EMMXXXX0\n", "Error: Expanded Memory Manager found, unload!\n\n"},
    {"graphics.integrated = no\n", "Error: Not in GFX mode, remove AGP or PCI video card!\n\n"},
};

// A host bridge of a family with the widest option gate (it allows oem, ipe, display)
// beside the supported graphics device; the run needs -o debug on.
const char open_family[] = "pci.host_bridge = 8086:A000\n";

// The graphics-memory tests over the whole 12 MiB take seconds under the sanitizers; runs
// that are not about them test the first 64 KiB only.
std::vector<std::string> small(std::vector<std::string> args)
{
    // The option goes in front, so the caller's own options follow it: small({"-o", "debug",
    // "on"}) gives -o memory_test_end 10000 -o debug on.
    args.insert(args.begin(), {"-o", "memory_test_end", "10000"});
    return args;
}

} // namespace

// Each test gets a folder of its own; runs within one test share it, so a file one run leaves is
// still there for the next unless the test removes it.
class PraxotekRun : public ::testing::Test {
protected:
    ProgramFolder folder_;
};

TEST_F(PraxotekRun, DefaultRunPassesAndLogsTheTitleAndTheReport)
{
    const ProgramRun r = folder_.run(small({}));
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    // A fresh folder has no PRAXOTEK.INI; the warning is shown and the run goes on with the
    // built-in options.
    EXPECT_TRUE(contains(r.out, "Warning - Unable to open INI file PRAXOTEK.INI\n"));
    ASSERT_TRUE(r.log_written);
    EXPECT_TRUE(contains(r.log, "Dunmere Platfrom")) << r.log;
    EXPECT_TRUE(std::filesystem::exists(folder_.file("PRAXOTEK.CRC")));
    EXPECT_TRUE(std::filesystem::exists(folder_.file("METRICS.LOG")));
    // With colour off every screen cell carries attribute 0x07; ColouringFollowsTheExitCode shows
    // the colours that -o color on gives.
    EXPECT_EQ(r.uniform_attribute(), 0x07) << "color off: every cell 0x07";
}

TEST_F(PraxotekRun, EachFailingStartUpCheckRefusesTheRunWithoutALog)
{
    for (const StartupCase& c : startup_cases) {
        const ProgramRun r = folder_.run({}, c.settings);
        EXPECT_EQ(r.exit_code, 2) << c.settings << r.out << r.err;
        EXPECT_TRUE(contains(r.out, c.line)) << c.settings << r.out;
        EXPECT_FALSE(r.log_written) << c.settings;
        // Every case shares the one folder, so any PRAXOTEK.LOG is removed and the next case
        // starts without one left by the case before.
        std::filesystem::remove(folder_.file("PRAXOTEK.LOG"));
    }
}

TEST_F(PraxotekRun, AllSixChecksRunInTheirOrder)
{
    // All six checks fail at once, yet every error line is expected: a failed check does not stop
    // the later ones. Version 5.00 gives the same line as 6.20, because the line states only the
    // bound.
    const ProgramRun r = folder_.run({}, "pci.host_bridge = 8086:2A00\npci.graphics = 8086:2A02\n"
                                         "dos.true_dos_mode = no\ndos.version = 5.00\n"
                                         "dos.emm_driver = EMMXXXX0\ngraphics.integrated = no\n");
    EXPECT_EQ(r.exit_code, 2);
    std::size_t at = 0;
    for (const StartupCase& c : startup_cases) {
        // The search starts at the last match, so each line must come after the one before it. If
        // a line is missing, at keeps its old value and the lines after it are still searched from
        // the last line that was found.
        const std::size_t found = r.out.find(c.line, at);
        EXPECT_NE(found, std::string::npos) << c.line << r.out;
        at = found == std::string::npos ? at : found;
    }
}

TEST_F(PraxotekRun, DebugLetsTheRunGoOnPastFailedChecks)
{
    // With debug on, the failed DOS version is still reported, but the run goes on through the
    // tests, passes with 0 and writes its log.
    const ProgramRun r = folder_.run(small({"-o", "debug", "on"}), "dos.version = 6.20\n");
    EXPECT_TRUE(contains(r.out, "Error: Incorrect DOS version (must be >= 6.22)!\n\n"));
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(r.log_written);
}

TEST_F(PraxotekRun, HelpExitsWithZero)
{
    // Help shows the option list and a key prompt, ends with 0 and writes no log.
    const ProgramRun r = folder_.run({"-h"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(contains(r.out, "\nCommand line options:\n"));
    EXPECT_TRUE(contains(r.out, "Press any key to continue.\n"));
    EXPECT_FALSE(r.log_written);
}

TEST_F(PraxotekRun, OptionErrorExitsWithTwo)
{
    const ProgramRun r = folder_.run({"-o", "color", "maybe"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "Invalid ON/OFF switch specified for -o color option\n");
    EXPECT_FALSE(r.log_written);

    // A word without a leading option letter is refused; the message quotes only its first two
    // characters, and the option list follows on standard output.
    const ProgramRun bad = folder_.run({"pci_info"});
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_EQ(bad.err, "Invalid option specified \"pc\"\n\n");
    EXPECT_TRUE(contains(bad.out, "\nCommand line options:\n"));

    // -i as the last word, with no file name after it, is refused before anything is shown on
    // standard output.
    const ProgramRun ini = folder_.run({"-i"});
    EXPECT_EQ(ini.exit_code, 2);
    EXPECT_EQ(ini.err, "No filename specified for -i option\n");
    EXPECT_EQ(ini.out, "");
}

TEST_F(PraxotekRun, OptionsComeFromTheIniFileFirst)
{
    // The INI file has CRLF lines and a ';' comment line. Its -f first.log is overridden by -f
    // second.log on the command line, while its -o metrics off still holds, so no METRICS.LOG
    // appears.
    folder_.write("PRAXOTEK.INI", "; the run's settings\r\n-f first.log\r\n-o metrics off\r\n");
    const ProgramRun r = folder_.run(small({"-f", "second.log"}));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(contains(r.out, "Warning - Unable to open INI file"));
    EXPECT_TRUE(std::filesystem::exists(folder_.file("second.log")));
    EXPECT_FALSE(std::filesystem::exists(folder_.file("first.log")));
    EXPECT_FALSE(std::filesystem::exists(folder_.file("METRICS.LOG")));
}

TEST_F(PraxotekRun, UserBreakExitsWithOne)
{
    // The simulated keyboard delivers a break, which ends the run with 1 and its abort message.
    const ProgramRun r = folder_.run(small({}), "keyboard.keys = ^C\n");
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "The testing was aborted by the user.")) << r.out;
}

// The stalled ring is the gross timeout: an abnormal end, after which the simulated PC
// dumps no screen.
TEST_F(PraxotekRun, StallEndsTheRunWithThreeAndNoScreenDump)
{
    // A stalled ring trips the gross timeout: the run ends with 3, the log is still written, and
    // no screen.bin is dumped.
    const ProgramRun r = folder_.run(small({"-o", "color", "on"}), "graphics.ring_mode = stall\n");
    EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "Gross execution timeout detected.")) << r.err;
    EXPECT_TRUE(r.log_written);
    EXPECT_FALSE(std::filesystem::exists(folder_.file("screen.bin"))) << "no screen dump after an abnormal end";
}

TEST_F(PraxotekRun, GraphicsMemorySetUpFailureEndsWithTwoAndOnlyTheTitleLogged)
{
    // With only 1024 KB of extended memory the graphics-memory set-up fails. The run ends with 2
    // after logging its title but before any report, so small() is not needed.
    const ProgramRun r = folder_.run({}, "memory.extended_kb = 1024\n");
    EXPECT_EQ(r.exit_code, 2) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "Error: Unable to initialize AGP or local memory!\n\n"));
    ASSERT_TRUE(r.log_written);
    EXPECT_FALSE(contains(r.log, "Final report"));
}

TEST_F(PraxotekRun, ColouringFollowsTheExitCode)
{
    // The screen's attribute reports the outcome with colour on: 0x2F after a pass, 0x4F after a
    // refusal (exit 2), and plain 0x07 after a user break even though colour is on.
    const ProgramRun passed = folder_.run(small({"-o", "color", "on"}));
    EXPECT_EQ(passed.exit_code, 0);
    EXPECT_EQ(passed.uniform_attribute(), 0x2F);

    const ProgramRun refused = folder_.run(small({"-o", "color", "on"}), "dos.version = 6.20\n");
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.uniform_attribute(), 0x4F);

    const ProgramRun broken = folder_.run(small({"-o", "color", "on"}), "keyboard.keys = ^C\n");
    EXPECT_EQ(broken.exit_code, 1);
    EXPECT_EQ(broken.uniform_attribute(), 0x07);
}

TEST_F(PraxotekRun, PcdModeMapsTheExitCodes)
{
    // In pcd mode the exit codes are remapped and announced: help gives 1 ("PCD Pass"), a user
    // break gives 6, and an option error gives 2 ("PCD Failed").
    const ProgramRun help = folder_.run({"-o", "debug", "on", "-o", "oem", "pcd", "-h"}, open_family);
    EXPECT_EQ(help.exit_code, 1) << help.out << help.err;
    EXPECT_TRUE(contains(help.out, "PCD Pass (1)\n"));

    const ProgramRun broken =
        folder_.run(small({"-o", "debug", "on", "-o", "oem", "pcd"}), std::string(open_family) + "keyboard.keys = ^C\n");
    EXPECT_EQ(broken.exit_code, 6) << broken.out << broken.err;
    EXPECT_TRUE(contains(broken.out, "PCD User Break (6)\n"));

    // The oem option is taken before the bad color switch is met, so the refusal is already
    // reported in PCD form.
    const ProgramRun failed = folder_.run({"-o", "oem", "pcd", "-o", "color", "maybe"}, open_family);
    EXPECT_EQ(failed.exit_code, 2);
    EXPECT_TRUE(contains(failed.out, "PCD Failed (2)\n"));

    // Extra words after pcd leave a passing run's code at 1.
    const ProgramRun harness = folder_.run(small({"-o", "debug", "on", "-o", "oem", "pcd", "harness", "words"}), open_family);
    EXPECT_EQ(harness.exit_code, 1) << harness.err;
    EXPECT_TRUE(contains(harness.out, "PCD Pass (1)\n"));
}

TEST_F(PraxotekRun, OemIsRefusedOnTheSupportedPlatform)
{
    // On the default host bridge oem is refused with exit code 2, and no PCD line is shown.
    const ProgramRun r = folder_.run({"-o", "oem", "pcd"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "Invalid option oem specified for -o option\n");
    EXPECT_FALSE(contains(r.out, "PCD"));
}

TEST_F(PraxotekRun, DisplayOptionLogsTheDeviceTable)
{
    // Display 9 is bits 1 and 8, so the Requested row marks CRT(1) and LFP(8) and ends with 0x09
    // (9).
    const ProgramRun r = folder_.run(small({"-o", "debug", "on", "-o", "display", "9"}), open_family);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.log, "Displays:    CRT(1)  TV(2)   EFP(4)   LFP(8)   Bit Pattern")) << r.log;
    EXPECT_TRUE(contains(r.log, "Requested:     X                        X      0x09 (9)")) << r.log;
}

TEST_F(PraxotekRun, TableOrderAndOrderNumbers)
{
    // Without test_order, the rows run in table order, with pci_info before cpu_info.
    const ProgramRun table = folder_.run(small({}));
    EXPECT_EQ(table.exit_code, 0) << table.out << table.err;
    const std::size_t pci = table.log.find("PCI Device Information (pci_info) ");
    const std::size_t cpu = table.log.find("CPU Information (cpu_info) ");
    ASSERT_NE(pci, std::string::npos) << table.log;
    ASSERT_NE(cpu, std::string::npos);
    EXPECT_LT(pci, cpu) << "table order";

    // With test_order, rows take their order numbers from the sequence in which -t names them:
    // cpu_info gets 1 and pci_info gets 2, so CPU information is logged first.
    const ProgramRun ordered = folder_.run(
        {"-o", "debug", "on", "-o", "test_order", "1", "-t", "cpu_info", "on", "-t", "pci_info", "on"}, open_family);
    EXPECT_EQ(ordered.exit_code, 0) << ordered.out << ordered.err;
    const std::size_t pci2 = ordered.log.find("PCI Device Information (pci_info) ");
    const std::size_t cpu2 = ordered.log.find("CPU Information (cpu_info) ");
    ASSERT_NE(pci2, std::string::npos) << ordered.log;
    ASSERT_NE(cpu2, std::string::npos);
    EXPECT_LT(cpu2, pci2) << "cpu_info got order 1, pci_info order 2";

    // Here only cpu_info gets an order number, so pci_info does not run even though it is on by
    // default.
    const ProgramRun only = folder_.run({"-o", "debug", "on", "-o", "test_order", "1", "-t", "cpu_info", "on"}, open_family);
    EXPECT_EQ(only.exit_code, 0);
    EXPECT_NE(only.log.find("CPU Information (cpu_info) "), std::string::npos);
    EXPECT_EQ(only.log.find("PCI Device Information (pci_info) "), std::string::npos) << "rows without an order never run";
}

TEST_F(PraxotekRun, TestOptionSwitchesRowsOff)
{
    // all off switches off every row; the later -t switches only cpu_info back on.
    const ProgramRun r = folder_.run({"-t", "all", "off", "-t", "cpu_info", "on"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.log.find("CPU Information (cpu_info) "), std::string::npos);
    EXPECT_EQ(r.log.find("PCI Device Information (pci_info) "), std::string::npos);
}

namespace {

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    // The search resumes after the end of each match, so matches never overlap: "aaaa" holds "aa"
    // twice, not three times.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

TEST_F(PraxotekRun, AnAbortDuringSetUpEndsOnceWithThree)
{
    // The set-up's flush finds no graphics engine; the chipset manager's restore on the way
    // out must not start a second abort.
    const ProgramRun r = folder_.run(small({"-o", "debug", "on"}), "pci.graphics = 8086:2A02\n");
    EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
    const char message[] = "RB failed initialization.  GMCH not found!";
    // Once each in standard error and in the log: a second abort from the restore on the way out
    // would show the message twice.
    EXPECT_EQ(occurrences(r.err, message), 1u) << r.err;
    EXPECT_EQ(occurrences(r.log, message), 1u) << r.log;
    EXPECT_FALSE(contains(r.log, "Final report"));
}

TEST_F(PraxotekRun, ALogThatCannotBeWrittenEndsAbnormally)
{
    struct LogCase {
        std::string name;
        const char* warning;
        // rlim_t is the type of a resource limit; 1024 here makes the disk fill after 1024 bytes
        // of the log.
        rlim_t file_size_limit; // a full disk after this many bytes (0: none)
    };
    // Option tokens are short: a log in a folder that is not there, relative to the run's;
    // a log on a disk that fills up while it is written.
    const LogCase cases[] = {{"nodir/run.log", NO_LOG_WARNING, 0}, {"run.log", LOG_WRITE_WARNING, 1024}};
    for (const LogCase& c : cases) {
        // Set for every case, so the 1024-byte limit of one case cannot carry into another case
        // that asks for none.
        folder_.set_file_size_limit(c.file_size_limit);
        const ProgramRun r = folder_.run({"-f", c.name, "-t", "all", "off", "-t", "cpu_info", "on"});
        EXPECT_EQ(r.exit_code, 3) << c.name << r.out << r.err;
        // The warning texts come from Output.h; each must appear exactly once on standard error,
        // not once per failed write.
        EXPECT_EQ(occurrences(r.err, c.warning), 1u) << c.name << r.err;
        const std::string last_line = "Error: The log file " + c.name + " could not be written!\n\n";
        // Asserting the length first keeps substr from throwing when the output is shorter than
        // the expected last line.
        ASSERT_GE(r.out.size(), last_line.size()) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - last_line.size()), last_line) << r.out;
    }
}

TEST_F(PraxotekRun, AHungEngineDuringSetUpFailsTheRun)
{
    // A hung ring during set-up is a test failure, not an abort: the run ends with 2, and the
    // failure is charged to the "Outside the Test Table" entry as its test point 1.
    const ProgramRun r = folder_.run(small({}), "graphics.ring_mode = hung\n");
    EXPECT_EQ(r.exit_code, 2) << r.out << r.err;
    ASSERT_TRUE(r.log_written);
    const std::size_t header = r.log.find("Outside the Test Table ###");
    const std::size_t first_row = r.log.find("PCI Device Information (pci_info) ");
    ASSERT_NE(header, std::string::npos) << r.log;
    EXPECT_LT(header, first_row) << "logged where it happened, before the first row";
    EXPECT_TRUE(contains(r.log, "Test point failed: Post-Exec command execution timeout\r\n")) << r.log;
    EXPECT_TRUE(contains(r.log, "  Test Point:\t\t1 - Post-Exec command execution timeout")) << r.log;
    EXPECT_TRUE(contains(r.out, "The following test failed:\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "001 Outside the Test Table")) << r.out;
    EXPECT_FALSE(contains(r.out, "All the selected tests passed")) << r.out;
}

// Each bad setting is refused by the simulated PC before praxotek starts, with exit code 9, an
// empty standard output and no log.
TEST_F(PraxotekRun, ConfigurationErrorsEndWithNineBeforeTheProgramRuns)
{
    struct ConfigCase {
        const char* settings;
        const char* reason;
    };
    const ConfigCase cases[] = {
        {"dos.verison = 6.22\n", "line 1: unknown setting dos.verison"},
        {"graphics.ring_mode = sleepy\n", "graphics.ring_mode"},
        {"pci.function.0:30.0 = 8086:2448 060400 caps=01,02,03,04,05,06,07,08,09,0A,0B,0C,0D\n",
         "too many capabilities"},
        {"graphics.stuck_word = 0xFFFFFFFF:0\n",
         "line 1: graphics.stuck_word: '0xFFFFFFFF:0': the offset lies past the 128 MiB aperture"},
        {"graphics.stuck_word = 0x8000000:0\n", "line 1: graphics.stuck_word: '0x8000000:0'"},
        {"# a date that does not exist\nclock.start = 2024-02-30 10:00:00\n", "line 2: clock.start: expected a date"},
        {"video.build_number = 123\n", "line 1: video.build_number: expected 4 characters"},
        {"video.build_number = 12345\n", "line 1: video.build_number: expected 4 characters"},
    };
    for (const ConfigCase& c : cases) {
        const ProgramRun r = folder_.run({}, c.settings);
        EXPECT_EQ(r.exit_code, 9) << c.settings << r.out << r.err;
        EXPECT_TRUE(contains(r.err, "praxotek: the simulated PC does not start: ")) << r.err;
        EXPECT_TRUE(contains(r.err, c.reason)) << r.err;
        EXPECT_EQ(r.out, "") << "the program did not run";
        EXPECT_FALSE(r.log_written);
    }

    // A folder handed over as the configuration file is refused through PRAXOTEK_SIM as not a
    // regular file.
    const std::filesystem::path folder = folder_.file("pc.folder");
    std::filesystem::create_directories(folder);
    const ProgramRun r = folder_.run_configured_by({}, folder);
    EXPECT_EQ(r.exit_code, 9) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "PRAXOTEK_SIM: " + folder.string() + ": not a regular file")) << r.err;
    EXPECT_EQ(r.out, "");
}
