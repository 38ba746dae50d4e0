// praxotek and the files around it: every file it reads is a regular file within its limit
// (the simulated PC's configuration and data files, the INI file), and every file it writes
// is a regular file or a harmless stream, never a device. Each run ends by itself with its
// status and message; a time limit turns a hang into a failure.

#include "ProgramRun.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <set>

namespace {

constexpr unsigned generous_seconds = 120;

// The names in the run's folder, less what every run leaves (its screen and settings).
std::set<std::string> names_in(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "stdout.txt" && name != "stderr.txt" && name != "pc.sim")
            names.insert(name);
    }
    return names;
}

// The kinds of input that must never be read as a file: each makes `name` in `folder`.
struct BadInput {
    const char* what;
    void (*make)(const std::filesystem::path& path, std::size_t limit);
    const char* reason; // what the message says after the path
};

void make_folder(const std::filesystem::path& path, std::size_t) { std::filesystem::create_directories(path); }
void make_fifo(const std::filesystem::path& path, std::size_t) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
void make_zero(const std::filesystem::path& path, std::size_t) { std::filesystem::create_symlink("/dev/zero", path); }
void make_random(const std::filesystem::path& path, std::size_t) { std::filesystem::create_symlink("/dev/urandom", path); }
void make_over(const std::filesystem::path& path, std::size_t limit)
{
    std::ofstream(path, std::ios::binary) << std::string(limit + 1, ' ');
}

const BadInput bad_inputs[] = {
    {"a folder", make_folder, "not a regular file"},
    {"a FIFO", make_fifo, "not a regular file"},
    {"a link to /dev/zero", make_zero, "not a regular file"},
    {"a link to /dev/urandom", make_random, "not a regular file"},
    {"one byte over the limit", make_over, "larger than "},
};

std::string reason_for(const BadInput& input, std::size_t limit)
{
    return input.make == make_over ? std::string(input.reason) + std::to_string(limit) + " bytes" : input.reason;
}

class OutsideFiles : public ::testing::Test {
protected:
    OutsideFiles() { folder_.set_time_limit(generous_seconds); }
    ProgramFolder folder_;
};

TEST_F(OutsideFiles, TheSimulatedPcsConfigurationIsOnlyARegularFileWithinItsLimit)
{
    for (const BadInput& input : bad_inputs) {
        SCOPED_TRACE(input.what);
        const std::filesystem::path sim = folder_.file("pc.input");
        std::filesystem::remove_all(sim);
        input.make(sim, 1024 * 1024);
        const std::set<std::string> before = names_in(folder_.path());
        const ProgramRun r = folder_.run_configured_by({}, sim);
        EXPECT_EQ(r.exit_code, 9) << r.out << r.err;
        EXPECT_TRUE(contains(r.err, "praxotek: the simulated PC does not start: PRAXOTEK_SIM: " + sim.string() + ": " +
                                        reason_for(input, 1024 * 1024)))
            << r.err;
        EXPECT_EQ(r.out, "") << "the program did not run";
        EXPECT_EQ(names_in(folder_.path()), before) << "nothing was written";
    }
}

TEST_F(OutsideFiles, EachDataFileIsOnlyARegularFileWithinItsLimit)
{
    const struct {
        const char* key;
        std::size_t limit;
    } kinds[] = {
        {"pci.config.0:2.0", 16 * 1024},
        {"rom.image", 128 * 1024},
        {"monitor.edid_file", 256},
    };
    for (const auto& kind : kinds) {
        for (const BadInput& input : bad_inputs) {
            SCOPED_TRACE(std::string(kind.key) + ": " + input.what);
            const std::filesystem::path data = folder_.file("machine.data");
            std::filesystem::remove_all(data);
            input.make(data, kind.limit);
            const std::set<std::string> before = names_in(folder_.path());
            const ProgramRun r = folder_.run({}, std::string(kind.key) + " = " + data.string() + "\n");
            EXPECT_EQ(r.exit_code, 9) << r.out << r.err;
            EXPECT_TRUE(contains(r.err, "line 1: " + std::string(kind.key) + ": " + data.string() + ": " +
                                            reason_for(input, kind.limit)))
                << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.screen, "") << "a refused configuration writes no screen dump";
            EXPECT_EQ(names_in(folder_.path()), before) << "nothing was written";
        }
    }
}

// An INI file that cannot be taken is one that cannot be opened: the warning, its reason,
// and the run goes on without it.
TEST_F(OutsideFiles, TheIniFileIsOnlyARegularFileWithinItsLimit)
{
    for (const BadInput& input : bad_inputs) {
        for (const bool named : {true, false}) {
            SCOPED_TRACE(std::string(input.what) + (named ? " given with -i" : " as PRAXOTEK.INI"));
            const std::string name = named ? "other.ini" : "PRAXOTEK.INI";
            const std::filesystem::path ini = folder_.file(name.c_str());
            input.make(ini, 64 * 1024);
            std::vector<std::string> args = {"-t", "all", "off"};
            if (named)
                args.insert(args.end(), {"-i", name});
            const ProgramRun r = folder_.run(args);
            EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
            EXPECT_TRUE(contains(r.out, "Warning - Unable to open INI file " + name + "\n")) << r.out;
            EXPECT_TRUE(contains(r.err, name + ": " + reason_for(input, 64 * 1024))) << r.err;
            EXPECT_TRUE(r.log_written) << "the run went on";
            std::filesystem::remove_all(ini);
        }
    }
}

// The log (-f), METRICS.LOG and PRAXOTEK.CRC are written only as regular files or harmless
// streams. A refused log is said at once and the run ends with 3; the refused metrics file
// is the framework's abort (255); after either no screen is dumped.
TEST_F(OutsideFiles, OutputGoesOnlyToRegularFilesOrHarmlessStreams)
{
    struct OutputCase {
        const char* what;
        std::function<std::string()> make; // makes the name, returns it
        std::vector<std::string> args;     // "@" stands for the name
        int exit_code;
        const char* err; // part of standard error ("" for none)
    };
    // A name in the run's folder, whatever an earlier run left there gone.
    const auto in_folder = [this](const char* name) {
        std::filesystem::remove_all(folder_.file(name));
        return folder_.file(name).string();
    };
    const std::vector<OutputCase> cases = {
        {"the log to a link to /dev/full",
         [&] {
             std::filesystem::create_symlink("/dev/full", in_folder("disk.log"));
             return std::string("disk.log");
         },
         {"-f", "@"}, 3, "LogPrint() - The log file cannot be opened: disk.log: a device or other special file"},
        {"the log to a FIFO",
         [&] {
             ::mkfifo(in_folder("pipe.log").c_str(), 0600);
             return std::string("pipe.log");
         },
         {"-f", "@"}, 3, "pipe.log: a device or other special file"},
        {"the log to a folder",
         [&] {
             std::filesystem::create_directories(in_folder("logs"));
             return std::string("logs");
         },
         {"-f", "@"}, 3, "logs: a device or other special file"},
        {"the log to /dev/null", [] { return std::string("/dev/null"); }, {"-f", "@"}, 0, ""},
        {"METRICS.LOG a link to /dev/full",
         [&] {
             std::filesystem::create_symlink("/dev/full", in_folder("METRICS.LOG"));
             return std::string("METRICS.LOG");
         },
         {}, 255, "PROGRAM ABORT - Unable to open metrics file.\n"},
        {"PRAXOTEK.CRC a FIFO, read mode",
         [&] {
             ::mkfifo(in_folder("PRAXOTEK.CRC").c_str(), 0600);
             return std::string("PRAXOTEK.CRC");
         },
         {}, 0, ""},
        {"PRAXOTEK.CRC a FIFO, create mode",
         [&] {
             ::mkfifo(in_folder("PRAXOTEK.CRC").c_str(), 0600);
             return std::string("PRAXOTEK.CRC");
         },
         {"-o", "crc_file", "create"}, 0, ""},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.make();
        const bool made_here = name.front() != '/';
        // A reader on a FIFO would see anything written into it.
        const int reader = made_here ? ::open(folder_.file(name.c_str()).c_str(), O_RDONLY | O_NONBLOCK) : -1;
        std::vector<std::string> args = {"-t", "all", "off"};
        for (const std::string& a : c.args)
            args.push_back(a == "@" ? name : a);
        const ProgramRun r = folder_.run(args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
        if (*c.err) {
            EXPECT_TRUE(contains(r.err, c.err)) << r.err;
        }
        if (c.exit_code == 3) {
            EXPECT_TRUE(contains(r.out, "Error: The log file " + name + " could not be written!")) << r.out;
        }
        if (c.exit_code == 3 || c.exit_code == 255)
            EXPECT_EQ(r.screen, "") << "an abnormal end or an abort dumps no screen";
        else
            EXPECT_EQ(r.screen.size(), 0x8000u) << "the program ran and ended: its screen is dumped";
        if (reader >= 0) {
            struct stat info {};
            if (::fstat(reader, &info) == 0 && S_ISFIFO(info.st_mode)) {
                char byte = 0;
                EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
            }
            ::close(reader);
        }
        if (made_here)
            std::filesystem::remove_all(folder_.file(name.c_str()));
    }
}

TEST_F(OutsideFiles, TheLogThroughStandardOutputIsWrittenThere)
{
    const ProgramRun r = folder_.run({"-t", "all", "off", "-f", "/dev/stdout"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "Final report ###")) << r.out;
    EXPECT_TRUE(contains(r.out, "\r\nAll the selected tests passed with no failures.\r\n")) << "the log's own lines";
}

TEST_F(OutsideFiles, ALogOnABlockDeviceIsRefused)
{
    const char* device = "/dev/loop0";
    struct stat info {};
    if (::stat(device, &info) != 0 || !S_ISBLK(info.st_mode))
        GTEST_SKIP() << "no block device " << device;
    std::filesystem::create_symlink(device, folder_.file("disk.log"));
    const ProgramRun r = folder_.run({"-t", "all", "off", "-f", "disk.log"});
    EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "disk.log: a device or other special file, not a regular file")) << r.err;
}

} // namespace
