#include "host/win/FileReplacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
public:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "replace-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder_ / "sub", fs::perms::owner_all, ignored);
        fs::remove_all(folder_);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static void Write(const std::string& path, const std::string& text, mode_t mode = 0644)
    {
        std::ofstream(path, std::ios::binary) << text;
        chmod(path.c_str(), mode);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
    }
    // The folder holds exactly these names (no temporary file is left behind).
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
};

bool IsRoot()
{
    return geteuid() == 0;
}

// Each case prepares the folder, replaces the file at `path` with "new", and states what the
// file that was (or would have been) written holds afterwards.
struct FileCase {
    const char* name;
    void (*prepare)(const FileReplacementTest& t);
    const char* path;     // the path handed to the writer
    const char* target;   // where the bytes must be (or stay)
    bool written;         // whether the replacement succeeds
    const char* content;  // the target's content afterwards ("" when it must not exist)
    mode_t mode;          // the target's mode afterwards (0: not checked)
};

} // namespace

TEST_F(FileReplacementTest, FileCasesKeepTheTargetItsModeAndNothingElse)
{
    const bool root = IsRoot();
    const FileCase cases[] = {
        {"a new file", [](const FileReplacementTest&) {}, "new.dat", "new.dat", true, "new", 0},
        {"a file with its mode",
         [](const FileReplacementTest& t) { Write(t.Path("kept.dat"), "old", 0640); },
         "kept.dat", "kept.dat", true, "new", 0640},
        {"a symbolic link: its target is replaced, the link stays",
         [](const FileReplacementTest& t) {
             Write(t.Path("real.dat"), "old", 0600);
             fs::create_symlink("real.dat", t.Path("link.dat"));
         },
         "link.dat", "real.dat", true, "new", 0600},
        {"a link to a link in another folder",
         [](const FileReplacementTest& t) {
             fs::create_directory(t.Path("sub"));
             Write(t.Path("sub/real.dat"), "old", 0604);
             fs::create_symlink("sub/real.dat", t.Path("hop"));
             fs::create_symlink(t.Path("hop"), t.Path("link.dat"));
         },
         "link.dat", "sub/real.dat", true, "new", 0604},
        // A read-only file is refused as opening it for writing would be; root writes it.
        {"a read-only file",
         [](const FileReplacementTest& t) { Write(t.Path("ro.dat"), "old", 0444); }, "ro.dat",
         "ro.dat", root, root ? "new" : "old", 0444},
        {"a FIFO", [](const FileReplacementTest& t) { mkfifo(t.Path("fifo").c_str(), 0644); },
         "fifo", "fifo", false, nullptr, 0},
        {"a folder", [](const FileReplacementTest& t) { fs::create_directory(t.Path("sub")); },
         "sub", "sub", false, nullptr, 0},
        {"a missing folder", [](const FileReplacementTest&) {}, "none/x.dat", "none/x.dat", false,
         "", 0},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare(*this);
        const std::set<std::string> before = Names();
        const std::string failure = ReplaceFileContents(Path(c.path), std::string_view("new"));
        EXPECT_EQ(failure.empty(), c.written) << failure;
        if (!c.written) {
            EXPECT_NE(failure.find(Path(c.target)), std::string::npos) << failure;
        }
        if (c.content && *c.content) {
            EXPECT_EQ(Read(Path(c.target)), c.content);
        }
        if (c.content && !*c.content) {
            EXPECT_FALSE(fs::exists(Path(c.target)));
        }
        if (c.mode) {
            EXPECT_EQ(Mode(Path(c.target)), c.mode);
        }
        if (std::string(c.path) != c.target) {
            EXPECT_TRUE(fs::is_symlink(Path(c.path)));
        }
        std::set<std::string> after = Names();
        after.erase(c.target);
        std::set<std::string> expected = before;
        expected.erase(c.target);
        EXPECT_EQ(after, expected);
    }
    // The FIFO was not opened: nothing waits on it, and it is still a FIFO.
    EXPECT_TRUE(fs::is_fifo(Path("fifo")) || !fs::exists(Path("fifo")));
}

TEST_F(FileReplacementTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    Write(Path("keep.dat"), "old", 0644);
    {
        FileReplacement file(Path("keep.dat"));
        ASSERT_TRUE(file.Ok());
        EXPECT_TRUE(file.Write(std::string_view("half")));
        // Not committed: the writer goes away.
    }
    EXPECT_EQ(Read(Path("keep.dat")), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"keep.dat"});
}

TEST_F(FileReplacementTest, AReadOnlyMarkOfTheWritersOwnIsReplacedAndSetAgain)
{
    Write(Path("report.txt"), "old", 0444);
    FileReplacement file(Path("report.txt"), {.replaceReadOnly = true, .markReadOnly = true});
    ASSERT_TRUE(file.Ok()) << file.Error();
    ASSERT_TRUE(file.Write(std::string_view("new")));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read(Path("report.txt")), "new");
    EXPECT_EQ(Mode(Path("report.txt")), 0444u);
}

// A path of `length` characters ending in `name`, under a folder of components of at most
// 200 characters.
static std::string PathOfLength(std::size_t length, const std::string& name)
{
    std::string path = "/t";
    while (path.size() + 1 + name.size() < length) {
        const std::size_t room = length - path.size() - 1 - name.size();
        // A component, and room for the next separator when more follows.
        const std::size_t take = room > 201 ? 200 : room - 1;
        path += "/" + std::string(std::max<std::size_t>(take, 1), 'd');
    }
    return path + "/" + name;
}

TEST(FileReplacementPathLimit, APathAndItsTemporaryMustFitTheLimit)
{
    struct Case {
        std::size_t length;
        const char* name;
        bool fits;
    } cases[] = {
        {200, "a.dat", true},   {255, "vga.dat", true}, {259, "vga.dat", true}, {259, "vga", false},
        {257, "a.dat", true},   {258, "a.dat", false},  {260, "vga.dat", false}, {4000, "vga.dat", false},
    };
    for (const Case& c : cases) {
        const std::string path = PathOfLength(c.length, c.name);
        ASSERT_EQ(path.size(), c.length);
        const std::string refusal = RefuseLongPath(path);
        EXPECT_EQ(refusal.empty(), c.fits) << c.length << " " << c.name << ": " << refusal;
        if (!c.fits) {
            EXPECT_EQ(refusal.rfind(path + ": ", 0), 0u) << "the refusal names the path";
        }
    }
}

TEST_F(FileReplacementTest, AFileNearTheLimitIsWrittenThroughAShortTemporaryName)
{
    // The folder and the file make 259 characters: ".vga.dat.XXXXXX" beside it would not fit.
    const std::string base = folder_.string();
    ASSERT_LT(base.size(), 200u);
    const std::string sub = base + "/" + std::string(259 - base.size() - 2 - 7, 's');
    ASSERT_TRUE(fs::create_directory(sub));
    const std::string path = sub + "/vga.dat";
    ASSERT_EQ(path.size(), 259u);
    ASSERT_EQ(RefuseLongPath(path), "");
    FileReplacement file(path);
    ASSERT_TRUE(file.Ok()) << file.Error();
    EXPECT_LE(file.TemporaryPath().size(), 259u);
    EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), fs::path(sub));
    ASSERT_TRUE(file.Write(std::string_view("new")));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator()), 1);
}
