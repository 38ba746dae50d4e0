#include <gtest/gtest.h>

#include <filesystem>

#include "host/win/CommandLineInfo.h"
#include "imageeditor/app/ZulCommandLineInfo.h"

namespace {
ZulCommandLineInfo Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "zul");
    AfxSetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    ZulCommandLineInfo info;
    AfxParseCommandLine(info);
    AfxSetCommandLine(0, nullptr);
    return info;
}

std::string Full(const char* name)
{
    return (std::filesystem::current_path() / name).lexically_normal().string();
}
} // namespace

TEST(ZulCommandLineInfo, PathsAfterTheFlagFillTheSlotsInOrder)
{
    const ZulCommandLineInfo info = Parse({"a.dat", "-s", "b.dat", "c.zsf", "d.ssf", "e.dat", "f.dat"});
    EXPECT_TRUE(info.IsBatch());
    EXPECT_TRUE(info.IsBatchRun());
    EXPECT_EQ(info.GetBinaryPath(), Full("b.dat"));
    EXPECT_EQ(info.GetScriptPath(), Full("c.zsf"));
    EXPECT_EQ(info.GetSettingsPath(), Full("d.ssf"));
    EXPECT_EQ(info.GetOutputPath(), Full("e.dat"));
}

TEST(ZulCommandLineInfo, TheBatchFlagIsAnyFlagBeginningWithLowerCaseS)
{
    struct Case {
        const char* flag;
        bool batch;
    } cases[] = {{"-s", true}, {"/s", true}, {"-setup", true}, {"-S", false}, {"-x", false}, {"s", false}};
    for (const Case& c : cases) {
        const ZulCommandLineInfo info = Parse({c.flag, "a", "b", "c"});
        EXPECT_EQ(info.IsBatchRun(), c.batch) << c.flag;
    }
}

TEST(ZulCommandLineInfo, TwoPathsAreNotComplete)
{
    const ZulCommandLineInfo info = Parse({"-s", "a.dat", "b.zsf"});
    EXPECT_TRUE(info.IsBatch());
    EXPECT_FALSE(info.ArePathsComplete());
    EXPECT_TRUE(info.GetSettingsPath().empty());
}

TEST(ZulCommandLineInfo, APathTooLongForTheBufferLeavesItsSlotFree)
{
    const std::string longName(300, 'x');
    const ZulCommandLineInfo info = Parse({"-s", longName.c_str(), "a.dat", "b.zsf", "c.ssf"});
    EXPECT_EQ(info.GetBinaryPath(), Full("a.dat"));
    EXPECT_EQ(info.GetSettingsPath(), Full("c.ssf"));
    EXPECT_TRUE(info.GetOutputPath().empty());
    EXPECT_TRUE(ZulCommandLineInfo::MakeFullPath(longName.c_str()).empty());
}
