/*
 * Checks the configuration text and what it builds: an empty configuration yields the default
 * platform, each key reaches the part it sets, and bad keys, unknown keys and out-of-range values
 * are refused with the line that holds them. It also checks that only a regular file up to the
 * size limit is loaded, and that the environment variable names the file. The build helper runs
 * the two stages each test needs, parsing the text and then building a machine from it.
 */
#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"
#include "testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::unique_ptr<sim::machine> build(const char* text, std::string& error) {
    auto c = sim::config::parse(text, error);
    // On a parse failure no machine is built, so error holds the parser's message.
    if (!c) return nullptr;
    return sim::build_machine(*c, error);
}
}  // namespace

TEST(Config, EmptyConfigurationIsTheSupportedPlatform) {
    std::string error;
    auto m = build("", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->pci().find(0, 0, 0)->device(), 0x4110);
    EXPECT_EQ(m->pci().find(0, 2, 0)->device(), 0x4102);
    EXPECT_EQ(m->dos().version_major, 6);
    EXPECT_EQ(m->dos().version_minor, 22);
    // No DOS devices exist unless a key adds one, as dos.emm_driver does in the next test.
    EXPECT_TRUE(m->dos().devices.empty());
    EXPECT_EQ(m->keys().default_key(), 'y');
}

TEST(Config, SettingsReachTheirParts) {
    std::string error;
    // The text mixes a '#' comment, a ';' comment with leading spaces and a CRLF line ending, so
    // the parser must accept each of these forms alongside the keys.
    auto m = build(
        "# a variant platform\n"
        "pci.host_bridge = 8086:2A00\r\n"
        "pci.graphics = none\n"
        "  ; comment\n"
        "dos.version = 7.10\n"
        "dos.true_dos_mode = no\n"
        "dos.emm_driver = EMMXXXX0\n"
        "clock.start = 2001-02-03 04:05:06\n"
        "clock.step_us = 25\n"
        "keyboard.keys = n^C\n"
        "keyboard.default = \\s\n"
        "memory.extended_kb = 4096\n"
        "cpu.tsc_mhz = 1000\n",
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->pci().find(0, 0, 0)->device(), 0x2A00);
    // pci.graphics = none removes the function at 0:2.0 altogether.
    EXPECT_EQ(m->pci().find(0, 2, 0), nullptr);
    EXPECT_EQ(m->dos().version_major, 7);
    EXPECT_EQ(m->dos().version_minor, 10);
    EXPECT_NE(m->dpmi().version.flags & 4, 0);
    EXPECT_EQ(m->dos().devices.count("EMMXXXX0"), 1u);
    EXPECT_EQ(m->clock().start().hour, 4);
    EXPECT_EQ(m->clock().step_us(), 25u);
    // keyboard.keys = n^C queues two keys, so the caret and the letter after it count as one key.
    EXPECT_EQ(m->keys().pending(), 2u);
    // The file holds \s (the backslash is doubled in the C string), which names the space
    // character.
    EXPECT_EQ(m->keys().default_key(), ' ');
    EXPECT_EQ(m->options().extended_kb, 4096u);
    EXPECT_EQ(m->cpu().tsc_mhz, 1000u);
}

TEST(Config, BadAndUnknownSettingsAreErrorsWithTheirLines) {
    struct bad_case {
        const char* text;
        const char* expected;
    };
    // Each case needs its expected text only somewhere in the error; where the text includes a
    // line number, the blank first line of the second case shows that empty lines are counted.
    for (const bad_case& c : {bad_case{"dos.version = 6\n", "line 1: dos.version"},
                              bad_case{"\nclock.step_us = 0\n", "line 2: clock.step_us"},
                              bad_case{"pci.graphics = 8086\n", "pci.graphics"},
                              bad_case{"dos.verison = 6.22\n", "unknown setting dos.verison"},
                              bad_case{"no equals sign\n", "line 1: expected 'key = value'"},
                              bad_case{"memory.extended_kb = 0x7FFFFFFF\n", "memory.extended_kb"},
                              // Twelve capabilities fit (0x40 to 0xF0); a thirteenth is not dropped.
                              bad_case{"pci.function.0:30.0 = 8086:2448 060400 caps=01,02,03,04,05,06,07,08,09,"
                                       "0A,0B,0C,0D\n",
                                       "line 1: pci.function.0:30.0: bad option 'caps=01,02,03,04,05,06,07,08,09,"
                                       "0A,0B,0C,0D': too many capabilities: at most 12 fit"},
                              bad_case{"pci.function.0:30.0 = 8086:2448 060400 caps=01,XY\n",
                                       "bad capability identifier 'XY'"}}) {
        std::string error;
        EXPECT_FALSE(build(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Config, TwelveCapabilitiesFitAndLinkInOrder) {
    std::string error;
    auto m = build("pci.function.0:30.0 = 8086:2448 060400 caps=01,02,03,04,05,06,07,08,09,0A,0B,0C\n", error);
    ASSERT_TRUE(m) << error;
    sim::pci_function* f = m->pci().find(0, 30, 0);
    ASSERT_NE(f, nullptr);
    // Offset 0x34 holds the first capability's offset; in each capability, byte 0 is its
    // identifier and byte 1 the next offset, so the walk reads identifier 1 at 0x40, 2 at 0x50 and
    // so on up to 12 at 0xF0, then a next offset of 0.
    uint32_t at = f->get(0x34, 1);
    for (uint32_t id = 1; id <= 12; ++id) {
        EXPECT_EQ(at, 0x30 + 0x10 * id) << id;
        EXPECT_EQ(f->get(at, 1), id);
        at = f->get(at + 1, 1);
    }
    EXPECT_EQ(at, 0u) << "the list ends after the twelfth";
}

// The configuration file is taken only as a regular file of at most 1 MiB: a folder, a
// FIFO (never waited on), a device that never ends (/dev/zero, /dev/urandom) and a file one
// byte over are refused at once, naming the file and why.
TEST(Config, OnlyARegularFileWithinTheLimitIsRead) {
    testsupport::CurrentTemporaryFolder folder("hostsim_config_file");
    ASSERT_EQ(::mkdir("folder", 0700), 0);
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero"), 0);
    ASSERT_EQ(::symlink("/dev/urandom", "random"), 0);
    const std::string line = "dos.version = 5.00\n";
    // Padding the one real line with newlines makes the file exactly config_file_limit bytes of
    // which only blank lines are added; over has the same content plus one byte, and its expected
    // message shows the limit is 1048576 bytes.
    std::string at_limit = line + std::string(sim::config_file_limit - line.size(), '\n');
    std::ofstream("at_limit", std::ios::binary) << at_limit;
    std::ofstream("over", std::ios::binary) << at_limit << '\n';
    const struct {
        const char* path;
        const char* error;  // empty: read
    } cases[] = {
        {"folder", "folder: not a regular file"},
        {"fifo", "fifo: not a regular file"},
        {"zero", "zero: not a regular file"},
        {"random", "random: not a regular file"},
        {"over", "over: larger than 1048576 bytes"},
        {"absent", "absent: no such file"},
        {"at_limit", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const auto loaded = sim::config::load_file(c.path, error);
        // An empty expected error means the file must load; otherwise loading must fail with
        // exactly that message.
        EXPECT_EQ(loaded.has_value(), *c.error == '\0');
        if (*c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
    // The refused FIFO is still a FIFO afterwards, so refusing it neither removed nor replaced it.
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
}

TEST(Config, EnvironmentNamesTheFile) {
    // The process id in the name keeps test runs going at the same time from sharing one file.
    auto path = std::filesystem::temp_directory_path() / ("hostsim_cfg_" + std::to_string(::getpid()) + ".ini");
    std::ofstream(path) << "dos.version = 5.00\n";
    ::setenv("PRAXOTEK_SIM", path.c_str(), 1);
    std::string error;
    // The default installer reads the file the variable names and makes the new machine the
    // current backend, which the next check confirms by address.
    sim::machine* m = sim::install_default_machine(error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(&dos::current_backend(), m);
    EXPECT_EQ(m->dos().version_major, 5);
    std::filesystem::remove(path);
    // With the named file gone, installing fails and the message puts the variable's name before
    // the path.
    EXPECT_EQ(sim::install_default_machine(error), nullptr);
    EXPECT_EQ(error, "PRAXOTEK_SIM: " + path.string() + ": no such file") << "the error names the variable";
    ::unsetenv("PRAXOTEK_SIM");
    // Clears the current backend so the machine installed here is not left for later tests.
    dos::install_backend(nullptr);
}

// Offsets, addresses and sizes at, just past and far past their ranges, and dates and times
// that do not exist: a value the simulated PC could not have is refused, naming its line.
TEST(Config, ValuesOutsideTheirRangeAreRefusedNamingTheirLine) {
    const struct {
        const char* setting;
        bool accepted;
    } cases[] = {
        {"graphics.stuck_word = 0x7FFFFFC:0", true},  // the aperture's last word
        {"graphics.stuck_word = 0x7FFFFFD:0", false},
        {"graphics.stuck_word = 0x8000000:0", false},  // just past the 128 MiB
        {"graphics.stuck_word = 0xFFFFFFFE:0", false},
        {"graphics.stuck_word = 0xFFFFFFFF:0", false},  // would wrap to offset 0
        {"graphics.stuck_byte = 0x7FFFFFF:0x5A", true},
        {"graphics.stuck_byte = 0x8000000:0x5A", false},
        {"graphics.stuck_byte = 0xFFFFFFFF:0x5A", false},
        {"graphics.stuck_bits = 0x7FFFFFC:0x1:0x1", true},
        {"graphics.stuck_bits = 0x7FFFFFD:0x1:0x1", false},
        {"graphics.stuck_bits = 0x100:0x1:0x1, 0xFFFFFFFC:0x1:0x1", false},
        {"graphics.stuck_register = 0x2020:0x1:0x1", true},  // the page-table control register
        {"graphics.stuck_register = 0x2022:0x1:0x1", false},  // inside it: no register starts there
        {"graphics.stuck_register = 0x80000:0x1:0x1", false},  // just past the 512 KiB window
        {"graphics.stuck_register = 0xFFFFFFFC:0x1:0x1", false},
        {"graphics.alias_line = 26", true},
        {"graphics.alias_line = 27", false},
        {"video.modes = 0x1FF:8192x4096x32:0x9B", true},  // a frame of exactly 128 MiB
        {"video.modes = 0x101:640x480x8:0x9B,0x1FF:8193x4096x32:0x9B", false},
        {"video.modes = 0x1FF:65535x65535x32:0x9B", false},
        {"rom.size_units = 255", true},
        {"rom.size_units = 256", false},
        {"dpmi.block_offset = 4095", true},
        {"dpmi.block_offset = 4096", false},
        {"memory.conventional_kb = 640", true},
        {"memory.conventional_kb = 641", false},
        {"clock.start = 2024-02-29 23:59:59", true},  // a leap year
        {"clock.start = 2000-02-29 00:00:00", true},  // divisible by 400
        {"clock.start = 2024-02-30 10:00:00", false},
        {"clock.start = 2023-02-29 10:00:00", false},
        {"clock.start = 2023-02-31 10:00:00", false},
        {"clock.start = 2024-04-31 10:00:00", false},
        {"clock.start = 2024-13-40 25:00:00", false},
        {"clock.start = 2099-12-31 23:59:59", true},
        {"clock.start = 2100-01-01 00:00:00", false},
        {"clock.start = 2024-01-01 24:00:00", false},
        {"clock.start = 2024-01-01 10:60:00", false},
        {"video.build_number = 123", false},  // the 5F01h number is four characters
        {"video.build_number = 1234", true},
        {"video.build_number = 12345", false},
        {"video.build_number =", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        std::string error;
        const std::string text = std::string("# line 1\n") + c.setting + "\n";
        const auto m = build(text.c_str(), error);
        EXPECT_EQ(m != nullptr, c.accepted) << error;
        if (!c.accepted) {
            const std::string setting = c.setting;
            // The key is the text before the first space, which is the whole key in every case
            // above.
            const std::string key = setting.substr(0, setting.find(' '));
            EXPECT_NE(error.find("line 2: " + key + ": "), std::string::npos) << error;
        }
    }
}
