/*
 * Checks where HomeFolder looks. A nonempty HOME wins; an empty or unset HOME falls back to the
 * user database entry for the real user ID; a user with no entry gets an empty string unless HOME
 * is set.
 */
#include "base/HomeFolder.h"

#include "testsupport/ScopedVariable.h"
#include "testsupport/UnknownUser.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

TEST(HomeFolder, HomeFirstThenTheUserDatabase)
{
    // The expected fallback is read here, before HOME is changed, from the same database entry
    // that getpwuid gives for the real user ID.
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr) << "the test user has an entry";
    const std::string database = entry->pw_dir;
    {
        testsupport::ScopedVariable home("HOME", "/somewhere/else");
        EXPECT_EQ(HomeFolder(), "/somewhere/else");
    }
    {
        testsupport::ScopedVariable home("HOME", "");
        EXPECT_EQ(HomeFolder(), database) << "an empty HOME counts as none";
    }
    {
        testsupport::ScopedVariable home("HOME", nullptr);
        EXPECT_EQ(HomeFolder(), database);
    }
}

TEST(HomeFolder, NoneForAUserTheDatabaseDoesNotKnow)
{
    if (!testsupport::CanRunAsUnknownUser())
        GTEST_SKIP() << "needs root to run as an unknown user";
    testsupport::ScopedVariable home("HOME", nullptr);
    // The lambda runs as a user that the database does not know and reports 0 or 1, so HomeFolder
    // is called where the database lookup finds nothing.
    EXPECT_EQ(testsupport::RunAsUnknownUser([] { return HomeFolder().empty() ? 0 : 1; }), 0);
    testsupport::ScopedVariable set("HOME", "/home/given");
    EXPECT_EQ(testsupport::RunAsUnknownUser([] { return HomeFolder() == "/home/given" ? 0 : 1; }), 0)
        << "HOME still counts";
}

} // namespace
