// regsvr for a user whom the user database does not know, with neither KIT_REGISTRY nor HOME
// set: there is no registry file to register in, so it fails and says why instead of
// registering into a registry that ends with the program.

#include "testsupport/FileBytes.h"
#include "testsupport/TemporaryFolder.h"
#include "testsupport/UnknownUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(RegsvrWithoutHome, FailsAndSaysThatThereIsNoRegistryFile)
{
    if (!testsupport::CanRunAsUnknownUser())
        GTEST_SKIP() << "needs root to run as an unknown user";
    const testsupport::TemporaryFolder temporary("regsvr-home");
    ASSERT_FALSE(temporary.Path().empty());
    const std::filesystem::path& folder = temporary.Path();
    const std::filesystem::path said = folder / "stderr";
    const std::filesystem::path out = folder / "stdout";
    const int err = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int std_out = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(err, 0);
    ASSERT_GE(std_out, 0);
    const int status = testsupport::RunAsUnknownUser([&] {
        if (dup2(err, STDERR_FILENO) < 0 || dup2(std_out, STDOUT_FILENO) < 0)
            return 125;
        unsetenv("HOME");
        unsetenv("KIT_REGISTRY");
        execl(KIT_REGSVR, "regsvr", KIT_PROBE_LIBRARY, static_cast<char*>(nullptr));
        return 127;
    }, testsupport::UnknownUserFiles::AsRoot); // the build folder may be root's alone
    close(err);
    close(std_out);
    EXPECT_EQ(status, 1);
    const std::string text = testsupport::ReadFile(said);
    EXPECT_NE(text.find("regsvr: nothing done: there is no registry file (KIT_REGISTRY and HOME are not set, and "
                        "the user database has no home folder for this user)\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(testsupport::ReadFile(out), "") << "no success reported";
}

} // namespace
