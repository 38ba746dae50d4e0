// Every file praxotek rewrites (its log, METRICS.LOG, the CRC file in create mode, the
// simulated PC's screen dump) is the runner's own: a name that another user left in the
// run's folder (a link to a file of root's, a hard link to one, a file of that user's), in
// a folder of that user's or in a sticky folder, is left with its bytes and owner, and the
// run ends with 3 naming the file and why.

#include "ProgramRun.h"

#include "testsupport/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

constexpr uid_t other_user = 64321; // any user that is not root
constexpr char roots_bytes[] = "root's own file\n";
constexpr char others_bytes[] = "the other user's file\n";

struct WrittenFile {
    const char* what;
    const char* name;              // in the run's folder
    std::vector<std::string> args; // besides -t all off
    const char* warning;           // standard error, before the file's name
};

const WrittenFile written_files[] = {
    {"the log", "PRAXOTEK.LOG", {}, "LogPrint() - The log file cannot be opened: "},
    {"the log named with -f", "other.log", {"-f", "other.log"}, "LogPrint() - The log file cannot be opened: "},
    {"the metrics file", "METRICS.LOG", {"-o", "metrics", "on"}, "The metrics file is not written: "},
    {"the CRC file rewritten", "PRAXOTEK.CRC", {"-o", "crc_file", "create"}, "The CRC file is not written: "},
    {"the screen dump", "dump.bin", {}, "sim: the text screen is not written: "},
};

// What another user leaves under the name: `make` makes it, `reason` is what the refusal says.
struct LeftName {
    const char* what;
    std::function<void(const std::filesystem::path& name, const std::filesystem::path& roots_file)> make;
    const char* reason;
};

const LeftName left_names[] = {
    {"a link to a file of root's",
     [](const std::filesystem::path& name, const std::filesystem::path& roots_file) {
         std::filesystem::create_symlink(roots_file, name);
         ASSERT_EQ(::lchown(name.c_str(), other_user, other_user), 0);
     },
     "a symbolic link, not written through"},
    {"a hard link to a file of root's",
     [](const std::filesystem::path& name, const std::filesystem::path& roots_file) {
         std::filesystem::create_hard_link(roots_file, name);
     },
     "a file with more than one name (a hard link), not written"},
    {"a file of the other user's",
     [](const std::filesystem::path& name, const std::filesystem::path&) {
         std::ofstream(name, std::ios::binary) << others_bytes;
         ASSERT_EQ(::chown(name.c_str(), other_user, other_user), 0);
     },
     "a file of another user's, not written"},
};

struct Folder {
    const char* what;
    uid_t owner;
    mode_t mode;
};

const Folder folders[] = {
    {"in a folder of the other user's", other_user, 0755},
    {"in a sticky folder", 0, 01777},
};

uid_t owner_of(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
}

TEST(RunnersFiles, ANameAnotherUserLeftIsNotWrittenAndTheRunEndsWith3)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make files of another user's";
    const testsupport::TemporaryFolder roots("praxotek_roots");
    ASSERT_FALSE(roots.Path().empty());
    const std::filesystem::path roots_file = roots.Path() / "precious";

    ProgramFolder run;
    run.set_time_limit(120);
    const std::filesystem::path sim = run.file("pc.sim");
    std::ofstream(sim, std::ios::binary) << "screen.dump = " << run.file("dump.bin").string() << "\n";

    // Each file meets each kind of name once, the folders taking turns, so that every file
    // and every kind of name is tried in both folders.
    std::size_t turn = 0;
    for (const WrittenFile& file : written_files) {
        for (const LeftName& left : left_names) {
            const Folder& folder = folders[turn++ % std::size(folders)];
            ASSERT_EQ(::chown(run.path().c_str(), folder.owner, folder.owner), 0);
            ASSERT_EQ(::chmod(run.path().c_str(), folder.mode), 0);
            SCOPED_TRACE(std::string(file.what) + " " + left.what + " " + folder.what);
            std::ofstream(roots_file, std::ios::binary | std::ios::trunc) << roots_bytes;
            const std::filesystem::path name = run.file(file.name);
            std::filesystem::remove(name);
            left.make(name, roots_file);
            const uid_t owner = owner_of(name);
            const std::string bytes = read_whole_file(name);

            std::vector<std::string> args = {"-t", "all", "off"};
            args.insert(args.end(), file.args.begin(), file.args.end());
            const ProgramRun r = run.run_configured_by(args, sim);

            EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
            const std::string shown = file.name == std::string("dump.bin") ? name.string() : file.name;
            EXPECT_TRUE(contains(r.err, file.warning + shown + ": " + left.reason)) << r.err;
            EXPECT_EQ(owner_of(name), owner);
            EXPECT_EQ(read_whole_file(name), bytes);
            EXPECT_EQ(read_whole_file(roots_file), roots_bytes);
            EXPECT_EQ(owner_of(roots_file), 0u);
            std::filesystem::remove(name);
        }
    }
    ::chown(run.path().c_str(), 0, 0);
    ::chmod(run.path().c_str(), 0755);
}

// The same run with names of the runner's own in those folders writes every file.
TEST(RunnersFiles, TheRunnersOwnFilesAreRewritten)
{
    ProgramFolder run;
    const std::filesystem::path sim = run.file("pc.sim");
    std::ofstream(sim, std::ios::binary) << "screen.dump = " << run.file("dump.bin").string() << "\n";
    for (const char* name : {"PRAXOTEK.LOG", "METRICS.LOG", "PRAXOTEK.CRC", "dump.bin"})
        std::ofstream(run.file(name), std::ios::binary) << "an earlier run's";
    const ProgramRun r = run.run_configured_by({"-t", "all", "off", "-o", "metrics", "on", "-o", "crc_file", "create"}, sim);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.log, "All the selected tests passed")) << r.log;
    EXPECT_TRUE(contains(read_whole_file(run.file("METRICS.LOG")), "Test Metrics"));
    EXPECT_EQ(read_whole_file(run.file("PRAXOTEK.CRC")), "");
    EXPECT_EQ(read_whole_file(run.file("dump.bin")).size(), 0x8000u);
}

} // namespace
