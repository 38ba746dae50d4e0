/*
 * Tests how ZulCommandLineInfo reads the command line. A flag that starts with a lower-case s
 * turns on the batch run, and the paths after it fill the binary, script, settings and output
 * slots in that order as full normalized paths. A parameter that cannot be a path still takes its
 * slot, which stays empty, and leaves a refusal message. Parse installs the line, runs the parser
 * and clears the line again, so no test sees another's arguments.
 */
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
    // Relative names are expected back as full, normalized paths from the current folder.
    return (std::filesystem::current_path() / name).lexically_normal().string();
}
} // namespace

TEST(ZulCommandLineInfo, PathsAfterTheFlagFillTheSlotsInOrder)
{
    // a.dat comes before the flag and fills nothing. f.dat is a fifth path, beyond the four slots.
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
    // With two paths the settings slot stays empty, and the line counts as incomplete.
    EXPECT_FALSE(info.ArePathsComplete());
    EXPECT_TRUE(info.GetSettingsPath().empty());
}

// A parameter that cannot be a path takes its slot all the same (the next one must not move
// into it) and is refused with a message naming it; the batch run ends on it.
TEST(ZulCommandLineInfo, AParameterThatCannotBeAPathTakesItsSlotAndIsRefused)
{
    struct Case {
        std::string param;
        std::string named; // what the refusal says of it
    } cases[] = {
        {std::string(300, 'x'), ": the path is longer than 259 characters"},
        {"/" + std::string(200, 'd') + "/" + std::string(60, 'f'), "/" + std::string(200, 'd') + "/"},
        {"", "An empty path."},
        {"\xC5\x91.dat", "?.dat\nThe name holds characters that this program cannot keep."},
        {"\xE9.dat", "?.dat\nThe name holds characters that this program cannot keep."},
    };
    // Each bad parameter sits first after the flag, in the binary slot. The next three paths must
    // keep the script, settings and output slots, not shift forward.
    for (const Case& c : cases) {
        const ZulCommandLineInfo info = Parse({"-s", c.param.c_str(), "a.dat", "b.zsf", "c.ssf"});
        EXPECT_TRUE(info.IsBatchRun()) << c.param;
        EXPECT_TRUE(info.GetBinaryPath().empty()) << c.param;
        EXPECT_EQ(info.GetScriptPath(), Full("a.dat")) << c.param;
        EXPECT_EQ(info.GetSettingsPath(), Full("b.zsf")) << c.param;
        EXPECT_EQ(info.GetOutputPath(), Full("c.ssf")) << c.param;
        EXPECT_EQ(info.GetRefusal().rfind("Invalid Command Line Options\n", 0), 0u) << info.GetRefusal();
        EXPECT_NE(info.GetRefusal().find(c.named), std::string::npos) << info.GetRefusal();
    }
    // A line whose paths all fit has an empty refusal.
    const ZulCommandLineInfo fits = Parse({"-s", "a.dat", "b.zsf", "c.ssf"});
    EXPECT_EQ(fits.GetRefusal(), "");
}

TEST(ZulCommandLineInfo, AUtf8PathBecomesModelText)
{
    // Each two-byte UTF-8 sequence becomes a single byte of model text, and the path is accepted.
    const ZulCommandLineInfo info = Parse({"-s", "/my dir \xC3\xA4/vga \xC3\xA9.dat", "b.zsf", "c.ssf"});
    EXPECT_EQ(info.GetBinaryPath(), "/my dir \xE4/vga \xE9.dat");
    EXPECT_EQ(info.GetRefusal(), "");
}

// Each argument of the table in each position: a path at the root is a path, "/s" and the
// like are flags; only a flag beginning with a lower-case "s" selects the batch run, and only
// paths fill the slots.
TEST(ZulCommandLineInfo, OnlyFlagsAreFlagsInEveryPosition)
{
    struct Case {
        const char* argument;
        bool path;
        bool batchFlag;
    } cases[] = {
        {"/zul-out.dat", true, false}, {"/tmp", true, false}, {"/s", false, true},
        {"/sx", false, true},          {"-s", false, true},   {"/S", false, false},
    };
    const std::vector<std::string> rest = {"-s", "a.dat", "b.zsf", "c.ssf"};
    for (const Case& c : cases) {
        // Positions run up to and including the end, so the argument lands before the flag, right
        // after it, and after each path.
        for (std::size_t position = 0; position <= rest.size(); ++position) {
            std::vector<std::string> words = rest;
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(position), c.argument);
            std::vector<const char*> arguments;
            for (const std::string& word : words)
                arguments.push_back(word.c_str());
            const ZulCommandLineInfo info = Parse(arguments);
            // The paths that follow the first batch flag, in order.
            std::vector<std::string> expected;
            // The expectation is built separately: batch starts at the first batch flag, and after
            // it each path fills the next slot. A flag case takes no slot.
            bool batch = false;
            for (const std::string& word : words) {
                const bool isCase = word == c.argument;
                if (isCase ? c.batchFlag : word == "-s")
                    batch = true;
                else if (batch && (isCase ? c.path : word[0] != '-'))
                    expected.push_back(isCase ? word : Full(word.c_str()));
            }
            // resize pads the unfilled slots with empty strings and cuts any beyond four.
            expected.resize(4);
            const std::string where = std::string(c.argument) + " at " + std::to_string(position);
            EXPECT_EQ(info.GetBinaryPath(), expected[0]) << where;
            EXPECT_EQ(info.GetScriptPath(), expected[1]) << where;
            EXPECT_EQ(info.GetSettingsPath(), expected[2]) << where;
            EXPECT_EQ(info.GetOutputPath(), expected[3]) << where;
            // The "-s" in `rest` makes every line a batch line.
            EXPECT_TRUE(info.IsBatch()) << where;
        }
    }
}
