#include "host/win/FileReplacement.h"

#include "testsupport/CaseName.h"
#include "testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // A fresh folder for each call: the table test starts each case afresh.
        temporary_.emplace("replace-test");
        ASSERT_FALSE(temporary_->Path().empty());
        folder_ = temporary_->Path();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder_ / "sub", fs::perms::owner_all, ignored);
        temporary_.reset();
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
    // The folder holds exactly these names, those in its folders included (no temporary file
    // is left behind).
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            names.insert(entry.path().lexically_relative(folder_).string());
        return names;
    }
    // The names in `folder` that start with `prefix` (a save's temporary file, while it runs).
    static std::set<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                names.insert(entry.path().string());
        return names;
    }

private:
    std::optional<testsupport::TemporaryFolder> temporary_;

public:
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
    const std::set<std::string> temporaries = NamesStartingWith(sub, ".");
    ASSERT_EQ(temporaries.size(), 1u);
    const std::string temporary = *temporaries.begin();
    EXPECT_LE(temporary.size(), 259u) << temporary;
    EXPECT_EQ(Mode(temporary), 0600u) << "readable by this user alone while it is written";
    ASSERT_TRUE(file.Write(std::string_view("new")));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator()), 1);
}

namespace {

struct Status {
    std::string bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Status&) const = default;
};

Status StatusOf(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return {};
    std::ifstream in(path, std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), {}), mode_t(status.st_mode & 07777),
            status.st_uid, status.st_gid};
}

// Another user's uid, for files that tests running as root give away.
constexpr uid_t Nobody = 65534;

// Where, during a save, another user renames a link over the temporary file's name.
enum class Swap { BeforeWrite, BeforeCommit };

} // namespace

// A user who may write the target's folder turns the temporary file's name into a link to a
// file of the saving user's (root's, when the tests run as root) while the save runs: the
// file the link names keeps its bytes, owner and mode, and the save fails with its message
// (or, had it missed the swap, would land whole).
TEST_F(FileReplacementTest, ALinkRenamedOverTheTemporaryFileRedirectsNothing)
{
    for (const Swap swap : {Swap::BeforeWrite, Swap::BeforeCommit}) {
        SCOPED_TRACE(swap == Swap::BeforeWrite ? "before the write" : "before the commit");
        TearDown();
        SetUp();
        fs::create_directory(Path("mine"));
        Write(Path("mine/secret.dat"), "root's own", 0640);
        // The image belongs to the other user where root may give it away.
        Write(Path("vga.dat"), "old", 0644);
        if (IsRoot()) {
            ASSERT_EQ(chown(Path("vga.dat").c_str(), Nobody, Nobody), 0);
        }
        const Status secret = StatusOf(Path("mine/secret.dat"));
        const std::string image(1 << 20, 'n');

        std::string link;
        const auto plantLink = [&] {
            const std::set<std::string> temporaries = NamesStartingWith(folder_, ".vga.dat.");
            ASSERT_EQ(temporaries.size(), 1u);
            link = *temporaries.begin();
            fs::create_symlink(Path("mine/secret.dat"), Path("planted"));
            ASSERT_EQ(rename(Path("planted").c_str(), link.c_str()), 0);
        };
        bool committed = false;
        std::string error;
        {
            FileReplacement file(Path("vga.dat"));
            ASSERT_TRUE(file.Ok()) << file.Error();
            if (swap == Swap::BeforeWrite)
                plantLink();
            ASSERT_TRUE(file.Write(std::string_view(image)));
            if (swap == Swap::BeforeCommit)
                plantLink();
            committed = file.Commit();
            error = file.Error();
        }
        EXPECT_EQ(StatusOf(Path("mine/secret.dat")), secret);
        EXPECT_FALSE(fs::is_symlink(Path("vga.dat")));
        if (committed) {
            EXPECT_EQ(Read(Path("vga.dat")), image);
        } else {
            EXPECT_EQ(Read(Path("vga.dat")), "old");
            EXPECT_NE(error.find(Path("vga.dat")), std::string::npos) << error;
            EXPECT_NE(error.find("not saved"), std::string::npos) << error;
        }
        // The planted link is someone else's name: the save leaves it alone.
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(FileReplacementTest, WhatAKilledRunLeftBesideTheFileStaysUntouched)
{
    Write(Path("keep.dat"), "old", 0644);
    Write(Path("other.dat"), "other", 0600);
    // A temporary file of an earlier run, and a link under a temporary file's name.
    Write(Path(".keep.dat.AAAAAA"), "half", 0600);
    fs::create_symlink(Path("other.dat"), Path(".keep.dat.BBBBBB"));
    const std::set<std::string> before = Names();
    ASSERT_EQ(ReplaceFileContents(Path("keep.dat"), std::string_view("new")), "");
    EXPECT_EQ(Read(Path("keep.dat")), "new");
    EXPECT_EQ(Read(Path(".keep.dat.AAAAAA")), "half");
    EXPECT_EQ(Read(Path("other.dat")), "other");
    EXPECT_TRUE(fs::is_symlink(Path(".keep.dat.BBBBBB")));
    EXPECT_EQ(Names(), before);
}

namespace {

// A link (or chain of links) that a save is handed, laid out below the test's folder, which
// holds "real.dat" ("old") and "shared", a folder whose mode and owner the case gives.
struct LinkCase {
    const char* what;
    mode_t sharedMode;    // 01777: sticky and writable by everyone
    bool sharedOthers;    // "shared" belongs to another user
    const char* linkText; // shared/link's text
    bool linkOthers;      // shared/link belongs to another user
    const char* path;     // what is saved: "shared/link", or "start", a link of the user's to it
    const char* written;  // the file that gets "new", or nullptr when the save is refused
};

const LinkCase kLinkCases[] = {
    {"the user's own link in a sticky shared folder", 01777, false, "../real.dat", false,
     "shared/link", "real.dat"},
    {"another user's link in a sticky shared folder", 01777, false, "../real.dat", true,
     "shared/link", nullptr},
    {"another user's link in a sticky shared folder inside a chain", 01777, false, "../real.dat",
     true, "start", nullptr},
    {"the user's own link in a sticky shared folder inside a chain", 01777, false, "../real.dat",
     false, "start", "real.dat"},
    {"another user's link in that user's sticky shared folder", 01777, true, "../real.dat", true,
     "shared/link", "real.dat"},
    {"another user's link in a shared folder without the sticky bit", 0777, false, "../real.dat",
     true, "shared/link", "real.dat"},
    {"another user's link in a sticky folder only its owner writes", 01755, false, "../real.dat",
     true, "shared/link", "real.dat"},
    {"the user's own dangling link makes the file it names", 01777, false, "../new.dat", false,
     "shared/link", "new.dat"},
    {"another user's dangling link in a sticky shared folder", 01777, false, "../new.dat", true,
     "shared/link", nullptr},
    {"a link to itself", 01777, false, "link", false, "shared/link", nullptr},
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.what;
}

class FileReplacementLinks : public FileReplacementTest,
                             public ::testing::WithParamInterface<LinkCase> {};

} // namespace

TEST_P(FileReplacementLinks, AreFollowedWhereTheKernelsRuleWouldFollowThem)
{
    const LinkCase& c = GetParam();
    if ((c.linkOthers || c.sharedOthers) && !IsRoot())
        GTEST_SKIP() << "needs root to give a link to another user";
    Write(Path("real.dat"), "old", 0644);
    ASSERT_TRUE(fs::create_directory(Path("shared")));
    ASSERT_EQ(chmod(Path("shared").c_str(), c.sharedMode), 0);
    if (c.sharedOthers) {
        ASSERT_EQ(chown(Path("shared").c_str(), Nobody, Nobody), 0);
    }
    fs::create_symlink(c.linkText, Path("shared/link"));
    if (c.linkOthers) {
        ASSERT_EQ(lchown(Path("shared/link").c_str(), Nobody, Nobody), 0);
    }
    fs::create_symlink("shared/link", Path("start"));
    std::set<std::string> before = Names();

    const std::string failure = ReplaceFileContents(Path(c.path), std::string_view("new"));
    std::set<std::string> after = Names();
    if (c.written) {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(Read(Path(c.written)), "new");
        before.erase(c.written);
        after.erase(c.written);
        if (std::string(c.written) != "real.dat") {
            EXPECT_EQ(Read(Path("real.dat")), "old");
        }
    } else {
        EXPECT_NE(failure.find(Path("shared/link") + ": "), std::string::npos)
            << "the refusal names the link: " << failure;
        EXPECT_EQ(Read(Path("real.dat")), "old");
    }
    EXPECT_EQ(after, before) << "nothing else is made or left";
    EXPECT_TRUE(fs::is_symlink(Path("shared/link")));
}

INSTANTIATE_TEST_SUITE_P(Chains, FileReplacementLinks, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return case_name::words(info.param.what); });

namespace {

// An access list as the kernel keeps it in system.posix_acl_access: a version word, then
// (tag, permissions, id) entries. This one is the owner's rw, `user`'s rw, the group's r, the
// mask rw and the others' r.
std::string AccessListGivingUser(unsigned user)
{
    std::string bytes;
    const auto word = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    const auto entry = [&word](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
        word(tag, 2);
        word(permissions, 2);
        word(id, 4);
    };
    word(2, 4);
    entry(0x01, 6, 0xFFFFFFFF); // the owner
    entry(0x02, 6, user);       // a named user
    entry(0x04, 4, 0xFFFFFFFF); // the group
    entry(0x10, 6, 0xFFFFFFFF); // the mask
    entry(0x20, 4, 0xFFFFFFFF); // the others
    return bytes;
}

std::optional<std::string> Attribute(const std::string& path, const char* name)
{
    std::string value(256, '\0');
    const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    value.resize(std::size_t(size));
    return value;
}

bool SetAttribute(const std::string& path, const char* name, const std::string& value)
{
    return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

} // namespace

// A save keeps what the old file's owner set on it: its access list and its own (user.*)
// attributes, so that those it shares the file with keep reading it.
TEST_F(FileReplacementTest, ASaveKeepsTheAccessListAndTheUsersAttributes)
{
    const std::string file = Path("shared.dat");
    Write(file, "old", 0640);
    const std::string list = AccessListGivingUser(Nobody);
    if (!SetAttribute(file, "system.posix_acl_access", list) || !SetAttribute(file, "user.kit.note", "kept"))
        GTEST_SKIP() << "no access lists or user attributes here: " << std::strerror(errno);
    const mode_t mode = Mode(file);
    ASSERT_EQ(ReplaceFileContents(file, std::string_view("new")), "");
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), list);
    EXPECT_EQ(Attribute(file, "user.kit.note"), "kept");
    EXPECT_EQ(Mode(file), mode) << "the group bits are the list's mask";
}

// New content never gets a set-id bit: a name that another user made a hard link to a
// set-user-id program of root's is saved as a plain file, and the program stays as it was.
TEST_F(FileReplacementTest, ASaveDropsSetIdBits)
{
    for (const mode_t mode : {mode_t(04755), mode_t(02755), mode_t(06750)}) {
        SCOPED_TRACE(mode);
        const std::string program = Path("program");
        Write(program, "the program", mode);
        ASSERT_EQ(Mode(program), mode);
        fs::remove(Path("out.dat"));
        fs::create_hard_link(program, Path("out.dat"));
        ASSERT_EQ(ReplaceFileContents(Path("out.dat"), std::string_view("their bytes")), "");
        EXPECT_EQ(Read(Path("out.dat")), "their bytes");
        EXPECT_EQ(Mode(Path("out.dat")), mode & 0777);
        EXPECT_EQ(Read(program), "the program");
        EXPECT_EQ(Mode(program), mode);
    }
}

// File capabilities are like a set-id bit: never carried onto new content.
TEST_F(FileReplacementTest, ASaveDropsFileCapabilities)
{
    if (!IsRoot())
        GTEST_SKIP() << "only root sets file capabilities";
    const std::string file = Path("tool");
    Write(file, "old", 0755);
    // Version 2 capabilities: CAP_NET_RAW (13) permitted and effective.
    const std::string capabilities("\x01\x00\x00\x02\x00\x20\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    if (!SetAttribute(file, "security.capability", capabilities))
        GTEST_SKIP() << "no file capabilities here: " << std::strerror(errno);
    ASSERT_EQ(ReplaceFileContents(file, std::string_view("new")), "");
    EXPECT_EQ(Attribute(file, "security.capability"), std::nullopt);
    EXPECT_EQ(Mode(file), 0755u);
}

// In a folder whose set-group-id bit gives new files the folder's group, a saved file keeps
// its own group, also when that is the saving process's, so that the folder's group cannot
// read a file that was not theirs to read.
TEST_F(FileReplacementTest, ASaveKeepsTheGroupInASetGroupIdFolder)
{
    if (!IsRoot())
        GTEST_SKIP() << "only root gives a folder another group";
    const std::string shared = Path("project");
    fs::create_directory(shared);
    ASSERT_EQ(chown(shared.c_str(), 0, Nobody), 0);
    ASSERT_EQ(chmod(shared.c_str(), 02775), 0);
    const std::string file = shared + "/private.dat";
    Write(file, "old", 0640);
    ASSERT_EQ(chown(file.c_str(), geteuid(), getegid()), 0);
    ASSERT_EQ(ReplaceFileContents(file, std::string_view("new")), "");
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_gid, getegid()) << "not the folder's group";
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(file), "new");

    // A file made anew there takes the folder's group, as any new file does.
    ASSERT_EQ(ReplaceFileContents(shared + "/new.dat", std::string_view("new")), "");
    ASSERT_EQ(stat((shared + "/new.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_gid, Nobody);
}

// A file made anew takes the mode the writer asks for, less the umask, also at the end of a
// link.
TEST_F(FileReplacementTest, AFileMadeAnewTakesTheAskedModeAlsoThroughALink)
{
    const mode_t mask = umask(0);
    fs::create_symlink("target.dat", Path("link.dat"));
    FileReplacement::Options options;
    options.newFileMode = 0600;
    const std::string failure = ReplaceFileContents(Path("link.dat"), std::string_view("new"), options);
    const std::string plain = ReplaceFileContents(Path("plain.dat"), std::string_view("new"));
    umask(mask);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(plain, "");
    EXPECT_TRUE(fs::is_symlink(Path("link.dat")));
    EXPECT_EQ(Mode(Path("target.dat")), 0600u);
    EXPECT_EQ(Mode(Path("plain.dat")), 0666u) << "the umask alone, by default";
}
