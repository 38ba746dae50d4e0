// The batch run's outside inputs when they are no file to read (a folder, a FIFO, a link to
// /dev/zero, a file one byte over its reader's limit), its paths at and past the path limit,
// and outputs that are its inputs: each run ends with its status and a message naming the
// file, and writes nothing unless it saved.

#include "ZulAppTestSupport.h"

#include "imageeditor/app/ZulExitStatus.h"
#include "imageeditor/document/SettingsReader.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/script/PreparserYacc.h"
#include "testsupport/InputKinds.h"

using testsupport::AllInputKinds;
using testsupport::FolderContents;
using testsupport::InputKind;
using testsupport::InputKindName;
using testsupport::MakeInput;

namespace {
// The registry of the run is the test's own; it may change with any run.
const std::set<std::string> RegistryFiles = {"registry", "registry.lock"};
} // namespace

TEST_F(ZulAppTest, AnImageOrScriptThatIsNoFileToReadEndsTheRunBeforeAnythingIsWritten)
{
    struct Role {
        const char* name;
        std::uintmax_t limit;
        std::string reason; // for a file over the limit
    } roles[] = {
        {"image", BinaryData::MaxFileSize, "larger than 67108864 bytes"},
        {"script", PreparserYacc::MaxScriptSize, "larger than 67108864 bytes"},
    };
    const std::string bad = (folder / "bad.dat").string();
    for (const Role& role : roles) {
        for (InputKind kind : AllInputKinds()) {
            SCOPED_TRACE(std::string(role.name) + " is " + InputKindName(kind));
            MakeInput(kind, bad, role.limit);
            const auto before = FolderContents(folder, RegistryFiles);
            Windows().Reset();
            ScopedMessageBoxAnswerer boxes;
            CZulApp app;
            const bool image = std::string(role.name) == "image";
            Start(app, {"-s", image ? bad : imagePath, image ? scriptPath : bad, settingsPath, outputPath});
            EXPECT_EQ(app.GetExitStatus(), ZulInvalidCommandLine);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            const std::string reason = kind == InputKind::OneByteOver ? role.reason : "not a regular file";
            EXPECT_EQ(boxes.Boxes()[0].text, "Invalid Command Line Options\n" + bad + ": " + reason);
            EXPECT_EQ(FolderContents(folder, RegistryFiles), before) << "nothing written, no link file";
            app.ExitInstance();
        }
    }
}

TEST_F(ZulAppTest, ASettingsFileThatIsNoFileToReadIsNotAppliedAndTheRunGoesOn)
{
    const std::string bad = (folder / "bad.ssf").string();
    const std::string image = ReadFile(imagePath);
    for (InputKind kind : AllInputKinds()) {
        SCOPED_TRACE(InputKindName(kind));
        MakeInput(kind, bad, MaxSettingsFileSize);
        std::filesystem::remove(outputPath);
        const auto before = FolderContents(folder, RegistryFiles);
        Windows().Reset();
        ScopedMessageBoxAnswerer boxes;
        CZulApp app;
        EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, bad, outputPath}));
        EXPECT_EQ(app.GetExitStatus(), ZulSuccess);
        // A folder is no settings file at all: the step is left out without a word.
        if (kind == InputKind::Folder) {
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "Unable to open settings file.");
        }
        // Saved as it was, its checksum fixed; the image and the settings input untouched
        // (the run writes its link file as ever).
        const std::string saved = ReadFile(outputPath);
        ASSERT_EQ(saved.size(), image.size());
        EXPECT_EQ(saved.substr(0, 31), image.substr(0, 31));
        EXPECT_EQ(testsupport::ByteSum(saved), 0);
        auto after = FolderContents(folder, RegistryFiles);
        after.erase("out.dat");
        after.erase("vga.ztf");
        auto expected = before;
        expected.erase("vga.ztf");
        EXPECT_EQ(after, expected);
        app.ExitInstance();
    }
}

namespace {
// A path of exactly `length` characters inside `folder` that ends in `name`: the folders on
// the way are made (components of at most 200 characters).
std::string PathOfLength(const std::filesystem::path& folder, std::size_t length, const std::string& name)
{
    std::string path = folder.string();
    while (path.size() + 1 + name.size() < length) {
        const std::size_t room = length - path.size() - 1 - name.size();
        const std::size_t take = room > 201 ? 200 : room - 1;
        path += "/" + std::string(std::max<std::size_t>(take, 1), 'p');
    }
    if (path.size() + 1 + name.size() != length)
        return {};
    std::filesystem::create_directories(path);
    return path + "/" + name;
}
} // namespace

// Each length as the image, the script, the settings file and the output, with and without
// an extension: a path that fits (with the link file and the save's temporary file beside
// it) runs and saves; any other ends with status 4 and a message naming the path, and the
// image and every file beside it stay as they were.
TEST_F(ZulAppTest, PathsAtAndPastTheLimitRunOrAreRefusedByName)
{
    const std::string image = ReadFile(imagePath);
    const std::string script = ReadFile(scriptPath);
    const std::string settings = ReadFile(settingsPath);
    const std::filesystem::path deep = folder / "deep";
    for (const std::size_t length : {255u, 259u, 260u, 261u, 4000u}) {
        for (const char* name : {"file.dat", "file"}) {
            for (const char* role : {"image", "script", "settings", "output"}) {
                const std::string where = std::string(role) + " of " + std::to_string(length) + " as " + name;
                SCOPED_TRACE(where);
                std::filesystem::remove_all(deep);
                const std::string path = PathOfLength(deep, length, name);
                ASSERT_EQ(path.size(), length);
                const std::string r = role;
                if (r == "image")
                    WriteFile(path, image);
                else if (r == "script")
                    WriteFile(path, script);
                else if (r == "settings")
                    WriteFile(path, settings);
                // Neighbours of the long file, which a cut path would name.
                WriteFile(path.substr(0, path.rfind('/')) + "/file.ztf", "neighbour");
                WriteFile(path.substr(0, path.rfind('/')) + "/fil", "neighbour");
                std::filesystem::remove(outputPath);
                const auto before = FolderContents(folder, RegistryFiles);
                Windows().Reset();
                ScopedMessageBoxAnswerer boxes;
                CZulApp app;
                Start(app, {"-s", r == "image" ? path : imagePath, r == "script" ? path : scriptPath,
                            r == "settings" ? path : settingsPath, r == "output" ? path : outputPath});
                // The link file of a long image (its extension replaced or added, with its
                // temporary file) and the temporary file beside the output must fit too.
                const bool bare = std::string(name) == "file";
                bool fits = length <= 259;
                if (r == "image" && bare)
                    fits = length <= 255;
                if (r == "output" && bare)
                    fits = length <= 256;
                if (fits) {
                    EXPECT_EQ(app.GetExitStatus(), ZulSuccess) << (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text);
                    EXPECT_EQ(ReadFile(r == "output" ? path : outputPath).size(), image.size());
                } else {
                    EXPECT_EQ(app.GetExitStatus(), ZulInvalidCommandLine);
                    ASSERT_EQ(boxes.Boxes().size(), 1u);
                    const std::string& text = boxes.Boxes()[0].text;
                    EXPECT_EQ(text.rfind("Invalid Command Line Options\n", 0), 0u) << text;
                    EXPECT_NE(text.find("longer than 259 characters"), std::string::npos) << text;
                    EXPECT_EQ(FolderContents(folder, RegistryFiles), before) << "nothing written";
                }
                EXPECT_EQ(ReadFile(imagePath), image);
                const std::string beside = path.substr(0, path.rfind('/'));
                EXPECT_EQ(ReadFile(beside + "/fil"), "neighbour");
                if (r != "image") {
                    EXPECT_EQ(ReadFile(beside + "/file.ztf"), "neighbour");
                }
                if (r == "image") {
                    EXPECT_EQ(ReadFile(path), image) << "the long image itself";
                }
                app.ExitInstance();
            }
        }
    }
}

namespace {
// How a command-line argument names a file of the run's folder (the current folder): "./name",
// its full path, a symbolic link or a hard link of another name (made here). The argument and
// the full path zul makes of it.
enum class Spelling { Dot, Absolute, SymbolicLink, HardLink };
struct Spelled {
    std::string argument;
    std::string full;
};
Spelled Spell(Spelling spelling, const std::filesystem::path& folder, const std::string& name, const std::string& alias)
{
    switch (spelling) {
    case Spelling::Dot:
        return {"./" + name, (folder / name).string()};
    case Spelling::Absolute:
        return {(folder / name).string(), (folder / name).string()};
    case Spelling::SymbolicLink:
        std::filesystem::create_symlink(name, folder / alias);
        break;
    case Spelling::HardLink:
        std::filesystem::create_hard_link(folder / name, folder / alias);
        break;
    }
    return {alias, (folder / alias).string()};
}
const char* SpellingName(Spelling spelling)
{
    switch (spelling) {
    case Spelling::Dot:
        return "./";
    case Spelling::Absolute:
        return "absolute";
    case Spelling::SymbolicLink:
        return "symbolic link";
    case Spelling::HardLink:
        return "hard link";
    }
    return "";
}
} // namespace

// The run writes the image's link file and then saves; neither may be a file the run reads,
// under whatever spelling: the output as the script, the settings file or the link file, and
// the link file as the script, the settings file or the image. Each run ends with status 4
// and a message naming both files before anything is written: every file of the folder keeps
// its bytes, and no file is added.
TEST_F(ZulAppTest, AnOutputThatIsOneOfTheRunsInputsEndsTheRunBeforeAnythingIsWritten)
{
    const std::string image = ReadFile(imagePath);
    const std::string script = ReadFile(scriptPath);
    const std::string settings = ReadFile(settingsPath);
    struct Case {
        const char* what;
        // The file of the folder that the argument spells, what it is to the run, and the
        // name of the link made for it.
        const char* name;
        const char* role;
        const char* alias;
        // The arguments after the flag; "*" stands for the spelled file.
        std::vector<std::string> arguments;
        // The file the run would write: the output ("") or the link file it writes.
        const char* written;
    } cases[] = {
        {"output is the script", "vga.zsf", "script", "alias.zsf", {"vga.dat", "vga.zsf", "vga.ssf", "*"}, ""},
        {"output is the settings file", "vga.ssf", "settings file", "alias.ssf", {"vga.dat", "vga.zsf", "vga.ssf", "*"}, ""},
        {"output is the link file", "vga.ztf", "link file", "alias.ztf", {"vga.dat", "vga.zsf", "vga.ssf", "*"}, ""},
        {"link file is the script", "vga.ztf", "script", "alias.zsf", {"vga.dat", "*", "vga.ssf"}, "vga.ztf"},
        {"link file is the settings file", "vga.ztf", "settings file", "alias.ssf", {"vga.dat", "vga.zsf", "*"}, "vga.ztf"},
        {"link file is the image", "rom.ztf", "image", "rom.dat", {"*", "vga.zsf", "vga.ssf"}, "rom.ztf"},
    };
    int run = 0;
    for (const Case& c : cases) {
        for (Spelling spelling : {Spelling::Dot, Spelling::Absolute, Spelling::SymbolicLink, Spelling::HardLink}) {
            SCOPED_TRACE(std::string(c.what) + " through " + SpellingName(spelling));
            // Each run in a folder of its own, the current one, with the files of an earlier
            // run (its link file among them); the spelled file holds what its role reads.
            const std::filesystem::path here = folder / ("run" + std::to_string(++run));
            std::filesystem::create_directories(here);
            std::filesystem::current_path(here);
            WriteFile(here / "vga.dat", image);
            WriteFile(here / "vga.zsf", script);
            WriteFile(here / "vga.ssf", settings);
            WriteFile(here / "vga.ztf", (here / "vga.zsf").string() + std::string(1, '\0'));
            const std::string role = c.role;
            if (std::string(c.name) != "vga.ztf" || role != "link file")
                WriteFile(here / c.name, role == "image" ? image : role == "script" ? script : settings);
            const Spelled spelled = Spell(spelling, here, c.name, c.alias);
            std::vector<std::string> arguments = {"-s"};
            for (const std::string& argument : c.arguments)
                arguments.push_back(argument == "*" ? spelled.argument : argument);
            // The output names the spelled input; the link file the run writes is the spelled
            // input.
            const std::string written = *c.written ? (here / c.written).string() : spelled.full;
            const std::string input = *c.written ? spelled.full : (here / c.name).string();
            const auto before = FolderContents(here);
            Windows().Reset();
            ScopedMessageBoxAnswerer boxes;
            CZulApp app;
            Start(app, arguments);
            EXPECT_EQ(app.GetExitStatus(), ZulInvalidCommandLine);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "Invalid Command Line Options\n" + written + ": the same file as the " +
                                                 c.role + " " + input);
            EXPECT_EQ(FolderContents(here), before);
            app.ExitInstance();
        }
    }
}
