/*
 * Tests CheckTrustedPath, which judges whether no user other than the allowed owners could change
 * a path or any folder above it. Each test builds place/file inside a private temporary folder,
 * changes owners, modes or links, and checks one of two outcomes. Either the path is trusted, or
 * the problem names the first offending path with a reason and errorNumber is EACCES. Cases that
 * hand files to another user need root, and the last test also needs to become another user.
 */
#include "base/TrustedPath.h"

#include "testsupport/TemporaryFolder.h"
#include "testsupport/UnknownUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t OtherUser = 64123; // any user that is not root

// A private folder holding place/file, the user's own.
void MakePlace(const fs::path& folder)
{
    // The modes are set after creation so the umask cannot decide them: only the owner may write
    // the folder or the file.
    fs::create_directories(folder / "place");
    std::ofstream(folder / "place" / "file") << "x";
    chmod((folder / "place").c_str(), 0755);
    chmod((folder / "place" / "file").c_str(), 0644);
}

class TrustedPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a temporary folder the fixture stops the test here, before touching any path.
        ASSERT_FALSE(temporary_.Path().empty());
        folder_ = temporary_.Path();
        MakePlace(folder_);
    }

    testsupport::TemporaryFolder temporary_{"trusted-path"};
    fs::path folder_;
};

// Each case changes the place, and states what the check says of place/file.
struct TrustCase {
    const char* name;
    std::function<void(const fs::path& folder)> change;
    const char* where; // the place the refusal names, relative to the test's folder ("": trusted)
    std::string why;
};

TEST_F(TrustedPathTest, OnlyAPlaceNoOtherUserMayChangeIsTrusted)
{
    // chown to a uid other than the caller's own is refused unless the caller is root.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make files and folders of another user's";
    const std::string other = "belongs to another user (uid " + std::to_string(OtherUser) + ")";
    const std::vector<TrustCase> cases = {
        {"the user's own", [](const fs::path&) {}, "", ""},
        {"a file of another user's", [](const fs::path& f) { chown((f / "place/file").c_str(), OtherUser, OtherUser); },
         "place/file", other},
        {"a file everyone may write", [](const fs::path& f) { chmod((f / "place/file").c_str(), 0666); },
         "place/file", "may be written by every user"},
        {"a file a group may write", [](const fs::path& f) {
             // The owner stays uid 0, which is the running user here, so the group write bit is
             // the only fault left to report.
             chown((f / "place/file").c_str(), 0, OtherUser);
             chmod((f / "place/file").c_str(), 0664);
         },
         "place/file", "may be written by the users of its group (gid " + std::to_string(OtherUser) + ")"},
        {"a folder of another user's", [](const fs::path& f) { chown((f / "place").c_str(), OtherUser, OtherUser); },
         "place", other},
        {"a folder everyone may write", [](const fs::path& f) { chmod((f / "place").c_str(), 0777); }, "place",
         "may be written by every user"},
        {"a sticky folder everyone may write", [](const fs::path& f) { chmod((f / "place").c_str(), 01777); }, "",
         ""},
        {"a sticky folder of another user's",
         [](const fs::path& f) {
             // Unlike the sticky case just above, the sticky bit does not excuse a folder that
             // another user owns.
             chown((f / "place").c_str(), OtherUser, OtherUser);
             chmod((f / "place").c_str(), 01777);
         },
         "place", other},
        {"a folder above everyone may write", [](const fs::path& f) { chmod(f.c_str(), 0777); }, ".",
         "may be written by every user"},
        {"a file not there yet", [](const fs::path& f) { fs::remove(f / "place/file"); }, "", ""},
        {"a folder not there yet", [](const fs::path& f) { fs::remove_all(f / "place"); }, "", ""},
        {"a link to a file in a folder of another user's",
         [](const fs::path& f) {
             // The link is followed, so the reported folder is "theirs", which holds the target,
             // rather than place/file.
             fs::create_directory(f / "theirs");
             std::ofstream(f / "theirs/file") << "x";
             chown((f / "theirs").c_str(), OtherUser, OtherUser);
             fs::remove(f / "place/file");
             fs::create_symlink(f / "theirs/file", f / "place/file");
         },
         "theirs", other},
        {"a link to nothing in a folder everyone may write",
         [](const fs::path& f) {
             // A link whose target does not exist is still followed, and the open folder that
             // would hold the target is refused.
             fs::create_directory(f / "open");
             chmod((f / "open").c_str(), 0777);
             fs::remove(f / "place/file");
             fs::create_symlink(f / "open/file", f / "place/file");
         },
         "open", "may be written by every user"},
        {"a folder that is a link into a folder of another user's",
         [](const fs::path& f) {
             // Here place itself is a link, so the folder judged is the one above the link's
             // target.
             fs::create_directories(f / "theirs/mine");
             chown((f / "theirs").c_str(), OtherUser, OtherUser);
             std::ofstream(f / "theirs/mine/file") << "x";
             fs::remove_all(f / "place");
             fs::create_directory_symlink(f / "theirs/mine", f / "place");
         },
         "theirs", other},
    };
    for (const TrustCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder so that one case's changes cannot carry into the next.
        const testsupport::TemporaryFolder fresh("trusted-path");
        ASSERT_FALSE(fresh.Path().empty());
        const fs::path& folder = fresh.Path();
        MakePlace(folder);
        c.change(folder);
        const PathTrust trust = CheckTrustedPath((folder / "place/file").string(), TrustedOwners::User);
        // An empty where means the case expects trust.
        if (*c.where == '\0') {
            EXPECT_TRUE(trust.Trusted()) << trust.problem;
        } else {
            // "." stands for the test's folder itself, which the "folder above" case opens to
            // 0777.
            const fs::path where = std::string(c.where) == "." ? folder : folder / c.where;
            EXPECT_EQ(trust.problem, "'" + where.string() + "' " + c.why);
            EXPECT_EQ(trust.errorNumber, EACCES);
        }
        // This undoes that case's 0777 and returns the folder to private mode before it is
        // removed.
        chmod(folder.c_str(), 0700);
    }
}

// The folders above the place count too, up to the root: a relative path is looked at from
// the current folder.
TEST_F(TrustedPathTest, ARelativePathIsLookedAtFromTheCurrentFolder)
{
    // The current folder and the mode are put back before any check, so later tests start from the
    // usual state.
    const fs::path previous = fs::current_path();
    fs::current_path(folder_ / "place");
    const PathTrust trusted = CheckTrustedPath("file", TrustedOwners::User);
    chmod((folder_ / "place").c_str(), 0777);
    const PathTrust open = CheckTrustedPath("file", TrustedOwners::User);
    chmod((folder_ / "place").c_str(), 0755);
    fs::current_path(previous);
    EXPECT_TRUE(trusted.Trusted()) << trusted.problem;
    // The problem names the absolute folder even though the relative path "file" was passed.
    EXPECT_EQ(open.problem, "'" + (folder_ / "place").string() + "' may be written by every user");
}

// Root's files are trusted where a place asks for it: an installed library, not a registry.
TEST_F(TrustedPathTest, RootsFilesAreTrustedOnlyWhereAsked)
{
    if (!testsupport::CanRunAsUnknownUser())
        GTEST_SKIP() << "needs root to become another user";
    // The private 0700 folder would keep the other user from reaching the file at all, so it is
    // opened for the run.
    chmod(folder_.c_str(), 0755);
    const std::string file = (folder_ / "place/file").string();
    const int status = testsupport::RunAsUnknownUser([&] {
        const PathTrust library = CheckTrustedPath(file, TrustedOwners::UserOrRoot);
        const PathTrust registry = CheckTrustedPath(file, TrustedOwners::User);
        // The file was made by root, so only the UserOrRoot check accepts it; the child's exit
        // status carries both results.
        return library.Trusted() && registry.problem == "'" + file + "' belongs to another user (uid 0)" ? 0 : 1;
    });
    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(status, 0);
}

} // namespace
