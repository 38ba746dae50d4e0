// One praxotek run per folder: a run that finds its folder (or its log) in use by another
// run ends at once with 3, says why and writes nothing; of two runs started at once in one
// folder exactly one runs, and the log is that one's, whole.

#include "ProgramRun.h"

#include <sys/file.h>

#include <set>

namespace {

namespace fs = std::filesystem;

const char fail_settings[] = "graphics.stuck_word = 0x1000:0x12345678\n";

// The graphics-memory tests over their first 64 KiB only: a run takes well under a second.
std::vector<std::string> small(std::vector<std::string> args)
{
    args.insert(args.begin(), {"-o", "memory_test_end", "10000"});
    return args;
}

// The names in a folder.
std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// An exclusive lock that the test holds, as another run would, on a folder or a file.
class HeldLock {
public:
    explicit HeldLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

class OneRunPerFolder : public ::testing::Test {
protected:
    ProgramFolder folder_;

    // The simulated PC's configuration in a file of the folder, with the screen dump.
    fs::path sim_file(const char* name, const std::string& settings) const
    {
        folder_.write(name, settings + "\nscreen.dump = " + folder_.file("screen.bin").string() + "\n");
        return folder_.file(name);
    }
};

TEST_F(OneRunPerFolder, ARunWhileAnotherHoldsTheFolderEndsWithThreeAndWritesNothing)
{
    {
        HeldLock other(folder_.path());
        const ProgramRun r = folder_.run(small({}));
        EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
        EXPECT_EQ(r.err, "Error: Another run of PRAXOTEK is using the folder " + folder_.path().string() +
                             "; this run ends without writing anything.\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(names_in(folder_.path()), (std::set<std::string>{"pc.sim", "stdout.txt", "stderr.txt"}))
            << "no log, no METRICS.LOG, no PRAXOTEK.CRC, no screen dump";
    }
    // Once the other run has gone, a run takes the folder.
    const ProgramRun r = folder_.run(small({}));
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(r.log_written);
    EXPECT_FALSE(r.screen.empty());
}

// A log named with -f in another folder is opened without emptying it and locked before the
// run writes anything: one that another run holds keeps its bytes, and the run ends with 3
// and writes nothing in its own folder either.
TEST_F(OneRunPerFolder, ARunWhoseLogAnotherRunHoldsEndsWithThreeAndLeavesTheLogAsItWas)
{
    const fs::path logs = folder_.file("logs");
    fs::create_directories(logs);
    const fs::path log = logs / "shared.log";
    const std::string named = "logs/shared.log"; // -f takes at most 19 characters
    const std::string earlier = "the other run's log, still being written\r\n";
    std::ofstream(log, std::ios::binary) << earlier;
    {
        HeldLock other(log);
        const ProgramRun r = folder_.run(small({"-f", named}));
        EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
        EXPECT_EQ(r.err, "Error: Another run of PRAXOTEK is using the log file " + named +
                             "; this run ends without writing anything.\n");
        EXPECT_EQ(read_whole_file(log), earlier);
        EXPECT_EQ(names_in(folder_.path()), (std::set<std::string>{"logs", "pc.sim", "stdout.txt", "stderr.txt"}))
            << "no METRICS.LOG, no PRAXOTEK.CRC, no screen dump";
        EXPECT_EQ(names_in(logs), std::set<std::string>{"shared.log"});
    }
    // A log that is a stream (/dev/null here) belongs to no run: another's lock on it is no
    // obstacle.
    {
        HeldLock other("/dev/null");
        const ProgramRun r = folder_.run(small({"-f", "/dev/null"}));
        EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    }
    // Free again, the log is this run's and rewritten whole.
    const ProgramRun r = folder_.run(small({"-f", named}));
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string written = read_whole_file(log);
    EXPECT_FALSE(contains(written, earlier));
    EXPECT_TRUE(contains(written, "All the selected tests passed with no failures.")) << written;
}

// Started at once, one run would pass and the other fail: exactly one runs, the other says
// why and writes nothing, and the log is the one of the run that ran, byte for byte as it
// is when that run is alone. Runs that happen to come one after the other do not show it:
// they are started again (a few times at most).
TEST_F(OneRunPerFolder, OfTwoRunsStartedAtOnceExactlyOneRunsAndTheLogIsItsOwnWhole)
{
    const fs::path passing = sim_file("pass.sim", "");
    const fs::path failing = sim_file("fail.sim", fail_settings);
    const ProgramRun pass_alone = folder_.run_configured_by(small({}), passing);
    ASSERT_EQ(pass_alone.exit_code, 0) << pass_alone.err;
    const ProgramRun fail_alone = folder_.run_configured_by(small({}), failing);
    ASSERT_EQ(fail_alone.exit_code, 2) << fail_alone.err;
    ASSERT_NE(pass_alone.log, fail_alone.log);

    bool overlapped = false;
    for (int attempt = 0; attempt < 5 && !overlapped; ++attempt) {
        for (const char* name : {"PRAXOTEK.LOG", "METRICS.LOG", "PRAXOTEK.CRC", "screen.bin"})
            fs::remove(folder_.file(name));
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        const auto first = folder_.start(small({}), passing, "pass-", gate);
        const auto second = folder_.start(small({}), failing, "fail-", gate);
        ::close(gate[0]);
        ::close(gate[1]);
        const ProgramRun pass = folder_.finish(first);
        const ProgramRun fail = folder_.finish(second);
        ASSERT_TRUE(pass.exit_code == 0 || pass.exit_code == 3) << pass.err;
        ASSERT_TRUE(fail.exit_code == 2 || fail.exit_code == 3) << fail.err;
        if (pass.exit_code != 3 && fail.exit_code != 3)
            continue; // one came after the other
        overlapped = true;
        ASSERT_NE(pass.exit_code == 3, fail.exit_code == 3) << "exactly one runs";
        const ProgramRun& ran = pass.exit_code == 3 ? fail : pass;
        const ProgramRun& refused = pass.exit_code == 3 ? pass : fail;
        const ProgramRun& alone = pass.exit_code == 3 ? fail_alone : pass_alone;
        EXPECT_TRUE(contains(refused.err, "Another run of PRAXOTEK is using the folder")) << refused.err;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(ran.log, alone.log) << "the log is the running one's, whole";
        EXPECT_EQ(ran.out, alone.out);
    }
    EXPECT_TRUE(overlapped) << "each time both runs ran: neither found the other at work";
}

} // namespace
