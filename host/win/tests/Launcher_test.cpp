// Starting programs with an argument vector, and showing documents through the opener.

#include "host/win/Launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits for a file that a started program writes; the program runs detached.
bool AppearsSoon(const fs::path& file)
{
    // 500 tries 10 milliseconds apart: the wait gives up after about five seconds.
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps runs in separate processes from sharing a directory.
        dir_ = fs::temp_directory_path() / ("kit_launcher_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(LauncherTest, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    // Quotes, blanks and shell syntax stay one argument: the file gets exactly this name.
    const fs::path file = dir_ / "a b;$(touch x)'\"&|.txt";
    // The whole path is one element of the argument vector.
    ASSERT_TRUE(StartProgram({"touch", file.string()}));
    EXPECT_TRUE(AppearsSoon(file));
    // Had a shell run the name, "$(touch x)" would have made "x" in the working directory.
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(LauncherTest, AMissingProgramIsNotStarted)
{
    // An empty vector, a name not found and a path that does not exist all return false.
    EXPECT_FALSE(StartProgram({}));
    EXPECT_FALSE(StartProgram({"kit-no-such-program-here"}));
    EXPECT_FALSE(StartProgram({(dir_ / "missing").string()}));
}

TEST(Launcher, AnInstalledLauncherRecordsTheCallsAndAnswersThem)
{
    // The outer launcher answers false. The inner one, while it lives, records the calls and
    // answers true, and the outer one returns when it ends.
    ScopedProgramLauncher outer([](const auto&) { return false; });
    {
        ScopedProgramLauncher inner;
        EXPECT_TRUE(StartProgram({"viewer", "file"}));
        ASSERT_EQ(inner.Calls().size(), 1u);
        EXPECT_EQ(inner.Calls()[0], (std::vector<std::string>{"viewer", "file"}));
    }
    EXPECT_FALSE(StartProgram({"viewer"}));
    EXPECT_EQ(outer.Calls().size(), 1u);
}

TEST(Launcher, ShowDocumentPassesARelativePathSoItIsNoOption)
{
    ScopedProgramLauncher launcher;
    // A relative path gets "./" in front, so it never starts with '-'; an absolute path is passed
    // as it is.
    ShowDocument("-rf.txt");
    ShowDocument("/tmp/report.txt");
    ASSERT_EQ(launcher.Calls().size(), 2u);
    EXPECT_EQ(launcher.Calls()[0], (std::vector<std::string>{DocumentOpener, "./-rf.txt"}));
    EXPECT_EQ(launcher.Calls()[1], (std::vector<std::string>{DocumentOpener, "/tmp/report.txt"}));
}

TEST(Launcher, WithoutAnOpenerThePathIsPrinted)
{
    // When the opener cannot be started, the path is printed with a newline.
    ScopedProgramLauncher launcher([](const auto&) { return false; });
    testing::internal::CaptureStdout();
    ShowDocument("RB.txt");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RB.txt\n");
}

} // namespace
