/*
 * Checks SameFile, which compares two paths by the file they reach, SameFolderEntry, which
 * compares the folder and the last name even where no file exists yet, and IdentityOf, whose
 * result for a name changes when a new file is renamed over it.
 */
#include "base/SameFile.h"

#include "testsupport/TemporaryFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SpellingCase {
    const char* what;
    std::string other; // another path, compared with "folder/a"
    bool same;
};

TEST(SameFile, RecognisesOneFileUnderEverySpelling)
{
    testsupport::CurrentTemporaryFolder folder("SameFile");
    ::mkdir("folder", 0700);
    // Two files with equal contents, so a match between them could only come from comparing bytes;
    // a link whose relative target "a" resolves inside folder; a dangling link; and a hard link
    // outside the folder.
    std::ofstream("folder/a") << "a";
    std::ofstream("folder/b") << "a";
    ::symlink("a", "folder/link");
    ::symlink("absent", "folder/dangling");
    ::link("folder/a", "hard");
    const std::string absolute = folder.Path().string() + "/folder/a";
    const std::vector<SpellingCase> cases = {
        {"the same text", "folder/a", true},
        {"through ./", "./folder/./a", true},
        {"an absolute path", absolute, true},
        {"through ..", "folder/../folder/a", true},
        {"a link to it", "folder/link", true},
        {"a hard link", "hard", true},
        {"another file with the same bytes", "folder/b", false},
        {"a dangling link", "folder/dangling", false},
        {"nothing", "folder/absent", false},
        {"an empty path", "", false},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SameFile("folder/a", c.other), c.same);
        // Each case is also checked with the paths swapped, so the answer must not depend on their
        // order.
        EXPECT_EQ(SameFile(c.other, "folder/a"), c.same);
    }
}

// The same entry of one folder, also where nothing is there yet.
TEST(SameFile, SameFolderEntryComparesTheFolderAndTheLastName)
{
    testsupport::CurrentTemporaryFolder folder("SameFolderEntry");
    ::mkdir("folder", 0700);
    ::symlink("folder", "link");
    const std::string absolute = folder.Path().string() + "/folder/x.log";
    const struct {
        const char* other;
        bool same;
    } cases[] = {
        {"folder/x.log", true},     {"./folder/../folder/x.log", true}, {"link/x.log", true},
        {absolute.c_str(), true},   {"folder/X.LOG", false},            {"x.log", false},
        {"absent/x.log", false},    {"folder/", false},                 {"folder/.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        // "folder/X.LOG" does not match, so last names compare exactly, with case; "link/x.log"
        // matches, so the folder is compared through its link; "folder/" and "folder/." give no
        // match.
        EXPECT_EQ(SameFolderEntry("folder/x.log", c.other), c.same);
    }
    EXPECT_TRUE(SameFolderEntry("x.log", "./x.log"));
    // Even two identical paths are not the same entry when the last name is ".".
    EXPECT_FALSE(SameFolderEntry("folder/.", "folder/."));
}

TEST(SameFile, LooksAtTheNameWhenAsked)
{
    testsupport::CurrentTemporaryFolder folder("SameFileRenamed");
    std::ofstream("a") << "old";
    const std::optional<FileIdentity> before = IdentityOf("a");
    ASSERT_TRUE(before);
    // A file rewritten whole: a new file renamed over the old name.
    std::ofstream("a.new") << "new";
    ASSERT_EQ(std::rename("a.new", "a"), 0);
    const std::optional<FileIdentity> after = IdentityOf("a");
    ASSERT_TRUE(after);
    // The rename puts a new file behind "a", so its identity differs from the one taken before,
    // while "a" and "./a" still reach one file.
    EXPECT_NE(*before, *after);
    EXPECT_TRUE(SameFile("a", "./a"));
}

} // namespace
