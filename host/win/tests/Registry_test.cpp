/*
 * Tests an emulation of the registry calls (RegCreateKeyEx, RegSetValueEx, RegQueryValueEx,
 * RegDeleteTree and others) that keeps every key and value in a text file, rewritten whole on each
 * change. RegistryTest gives each test a fresh temporary folder and points KIT_REGISTRY at a file
 * in it. Tests then check the file's text, call ResetRegistry so the next call reads from disk
 * again, and compare return codes and what was written to standard error. RegistryPlaceTest clears
 * KIT_REGISTRY and points HOME into the folder, so the default place and the move of an older
 * home-folder file can be checked. RegistryTrustTest, run only as root, gives that place to
 * another user. Some tests fork children to check locking and concurrent writers. The environment
 * must always be changed before ResetRegistry, since the next registry call picks the file.
 */
#include "host/win/Registry.h"
#include "host/win/RegistryPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "testsupport/FileBytes.h"
#include "testsupport/InputKinds.h"
#include "testsupport/ScopedVariable.h"
#include "testsupport/TemporaryFolder.h"
#include "testsupport/UnknownUser.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

namespace fs = std::filesystem;

// The key most tests write under HKEY_LOCAL_MACHINE; each C++ "\\" is one backslash separator in
// the registry path.
const char* const ZulKey = "Software\\Quarn\\Ostrave\\Zul";

// Points the registry at a file in a fresh temporary folder for each test.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means the folder could not be made; stopping here keeps KIT_REGISTRY from
        // naming a bare "registry" relative to the working directory.
        ASSERT_FALSE(temporary_.Path().empty());
        folder_ = temporary_.Path();
        UseFile(folder_ / "registry");
    }
    void TearDown() override
    {
        // The registry is reset first so that keys loaded from this test's file do not carry over
        // into the next test, which points at another folder.
        ResetRegistry();
        unsetenv("KIT_REGISTRY");
    }

    void UseFile(const fs::path& path)
    {
        file_ = path;
        // setenv comes before ResetRegistry so that the registry's next use finds the new path;
        // tests call UseFile again to move to another file mid-test.
        setenv("KIT_REGISTRY", path.c_str(), 1);
        ResetRegistry();
    }


    // EXPECT rather than ASSERT: a failure is reported with the path, and the test goes on with a
    // null key. The optional disposition receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
    static HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                 nullptr, &key, disposition),
                  ERROR_SUCCESS)
            << path;
        return key;
    }
    static LONG SetString(HKEY key, const char* name, const std::string& text)
    {
        // The size counts the terminating NUL, so "abc" is stored as 4 bytes and reads back with
        // the NUL; this is why expected strings elsewhere end in '\0'.
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    }
    static LONG SetDword(HKEY key, const char* name, DWORD value)
    {
        // A REG_DWORD is passed as the 4 bytes of the local copy; the registry refuses any other
        // size for this type.
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    // Reads a value as its type and bytes through a fresh handle ("" type 0 when absent).
    static std::pair<DWORD, std::string> Read(HKEY root, const char* path, const char* name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return {0, ""};
        DWORD type = 0;
        // Values larger than 512 bytes make the query fail, and Read then reports them as absent;
        // the test with megabyte values asks only for their size instead.
        BYTE data[512];
        DWORD size = sizeof data;
        const LONG status = RegQueryValueEx(key, name, nullptr, &type, data, &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return {0, ""};
        // On success size holds the stored byte count, so the returned bytes keep a string's
        // trailing NUL.
        return {type, std::string(reinterpret_cast<char*>(data), size)};
    }
    static bool Exists(HKEY root, const char* path)
    {
        HKEY key = nullptr;
        // Any failure to open counts as absent, including a registry whose file could not be read.
        if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

private:
    // Made when the fixture is constructed, so the folder exists before SetUp reads its path; an
    // empty path signals that it could not be made.
    testsupport::TemporaryFolder temporary_{"registry-test"};

protected:
    // folder_ stays the temporary folder for the whole test; file_ follows every UseFile call.
    fs::path folder_;
    fs::path file_;
};

TEST_F(RegistryTest, ValuesOfEveryRootSurviveTheFile)
{
    // Writes strings, a DWORD, binary and empty binary values, plus a default value and an empty
    // key under two other roots, then checks both the file's text and a fresh read of it.
    HKEY zul = Create(HKEY_LOCAL_MACHINE, ZulKey);
    EXPECT_EQ(SetString(zul, "DatPath", "C:\\data\\last.dat"), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(zul, "Count", 0x2A), ERROR_SUCCESS);
    // Texts with the bytes the file must escape, a blank and a code page 1252 letter.
    const std::string odd = "50% \"quoted\" ]\n\t\xE9";
    EXPECT_EQ(SetString(zul, "Odd name %\"]", odd), ERROR_SUCCESS);
    const BYTE blob[] = {0x00, 0xFF, 0x10};
    EXPECT_EQ(RegSetValueEx(zul, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // A zero-length value with null data must still be written and read back as an empty
    // REG_BINARY, not dropped.
    EXPECT_EQ(RegSetValueEx(zul, "Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(zul);
    HKEY cls = Create(HKEY_CLASSES_ROOT, "CLSID\\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}\\InprocServer32");
    // A null name sets the key's default value, which the file writes as @= and which is read back
    // with the empty name.
    EXPECT_EQ(SetString(cls, nullptr, "/opt/kit/libvantrix.so"), ERROR_SUCCESS);
    EXPECT_EQ(SetString(cls, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
    RegCloseKey(cls);
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Empty key"));

    // The file is already complete before any handle is closed, since each change rewrites it.
    // Values appear sorted by name, binary as hex(3) with the REG_BINARY type number, and 0x2A as
    // dword:0000002A with eight upper-case digits.
    const std::string text = ReadFile(file_);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Quarn\\Ostrave\\Zul]\n"
                        "\"Blob\"=hex(3):00,FF,10\n"
                        "\"Count\"=dword:0000002A\n"
                        "\"DatPath\"=\"C:\\data\\last.dat\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("@=\"/opt/kit/libvantrix.so\""), std::string::npos) << text;

    ResetRegistry(); // forget everything: what follows comes from the file
    using V = std::pair<DWORD, std::string>;
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "DatPath"), V(REG_SZ, std::string("C:\\data\\last.dat\0", 17)));
    // "count" finds the value stored as "Count": value names match whatever their letter case.
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "count"), V(REG_DWORD, std::string("\x2A\0\0\0", 4)));
    // The name and the text with quotes, brackets, percent, control characters and a high byte
    // both come back byte for byte.
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "Odd name %\"]"), V(REG_SZ, odd + '\0'));
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "Blob"), V(REG_BINARY, std::string("\0\xFF\x10", 3)));
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "Empty"), V(REG_BINARY, ""));
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "CLSID\\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}\\InprocServer32", ""),
              V(REG_SZ, std::string("/opt/kit/libvantrix.so\0", 23)));
    // A key with no values still survives in the file, and only under the root it was made in.
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, "Software\\Empty key"));
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Software\\Empty key"));
}

TEST_F(RegistryTest, NamesIgnoreLetterCaseAndKeepTheirOwn)
{
    DWORD disposition = 0;
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, ZulKey, &disposition));
    // The first Create makes every missing key on the path, so the disposition reports a new key.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    // Other letter case and a trailing backslash still reach the key made above, so this Create
    // opens it rather than making a second one.
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\quarn\\OSTRAVE\\zul\\", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(SetString(key, "HelpPath", "a"), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, "HELPPATH", "b"), ERROR_SUCCESS); // the same value
    RegCloseKey(key);
    // The write as "HELPPATH" replaced the value set as "HelpPath"; only one value remains and
    // holds "b".
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "helppath").second, std::string("b\0", 2));

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software", 0, KEY_READ, &software), ERROR_SUCCESS);
    char name[8];
    DWORD size = sizeof name;
    // Enumeration gives the case the key was made with ("Quarn"), not the "quarn" of the later
    // open, and size comes back as the length without the NUL.
    EXPECT_EQ(RegEnumKeyEx(software, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Quarn");
    EXPECT_EQ(size, 5u);
    size = 5; // no room for the NUL
    // Five bytes hold the name but not its NUL, so the call reports ERROR_MORE_DATA.
    EXPECT_EQ(RegEnumKeyEx(software, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    size = sizeof name;
    // Software has one sub-key, so index 1 is past the end.
    EXPECT_EQ(RegEnumKeyEx(software, 1, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(software);
}

TEST_F(RegistryTest, QueryGivesSizesAndLeavesASmallBufferAlone)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    // A string stored without its NUL gets one, so that readers always find the end.
    ASSERT_EQ(RegSetValueEx(key, "DatPath", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // A null data pointer asks only for type and size: 4, the three letters plus the added NUL.
    EXPECT_EQ(RegQueryValueEx(key, "DatPath", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);
    char small[3] = {'x', 'x', 'x'};
    size = sizeof small;
    // Three bytes are too few for four: the call fails, reports the needed size and, as checked
    // below, writes nothing into the buffer.
    EXPECT_EQ(RegQueryValueEx(key, "DatPath", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(small, 3), "xxx");
    char exact[4];
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueEx(key, "DatPath", nullptr, nullptr, reinterpret_cast<BYTE*>(exact), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(exact, "abc");

    // An absent name and an unset default value both give ERROR_FILE_NOT_FOUND; a data buffer
    // without a size pointer is refused as invalid.
    EXPECT_EQ(RegQueryValueEx(key, "HelpPath", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, "DatPath", nullptr, nullptr, reinterpret_cast<BYTE*>(exact), nullptr),
              ERROR_INVALID_PARAMETER);
    const BYTE three[3] = {1, 2, 3};
    // Three bytes do not make a REG_DWORD, which must be four.
    EXPECT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, three, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteValue(key, "DatPath"), ERROR_SUCCESS);
    // The second deletion finds nothing to delete.
    EXPECT_EQ(RegDeleteValue(key, "DatPath"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, BadPathsAndHandlesAreRefused)
{
    HKEY key = nullptr;
    struct Case {
        const char* path;
        LONG status;
    } cases[] = {
        {"\\Software", ERROR_BAD_PATHNAME},
        {"Software\\\\Quarn", ERROR_BAD_PATHNAME},
        {"Missing\\Key", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, c.path, 0, KEY_READ, &key), c.status) << c.path;
    // One character past MaxRegistryKeyName; the create fails before anything is made.
    const std::string tooLong(MaxRegistryKeyName + 1, 'k');
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, tooLong.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_INVALID_PARAMETER);
    // A handle value the registry never handed out is refused instead of being used.
    EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(std::uintptr_t{0x1234567}), nullptr, 0, KEY_READ, &key),
              ERROR_INVALID_HANDLE);

    key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Once closed, a handle is unknown: closing it again and writing through it both fail.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetString(key, "DatPath", "x"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS); // roots stay open

    // A key opened for reading takes no changes.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, ZulKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, "DatPath", "x"), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    // Making a sub-key is also a change and needs write access on the parent handle.
    EXPECT_EQ(RegCreateKeyEx(key, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingKeys)
{
    const char* clsid = "CLSID\\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}";
    HKEY inproc = Create(HKEY_CLASSES_ROOT, "CLSID\\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}\\InprocServer32");
    EXPECT_EQ(SetString(inproc, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}\\ProgID"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\Other"));

    // Deleting a tree that does not exist reports it missing rather than succeeding.
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\Missing"), ERROR_FILE_NOT_FOUND);
    // Removes the CLSID entry with both its sub-keys; its sibling "Other" stays.
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, clsid), ERROR_SUCCESS);
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, clsid));
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, "CLSID\\Other"));
    // The handle of a deleted key is still open but reaches nothing.
    EXPECT_EQ(SetString(inproc, nullptr, "x"), ERROR_KEY_DELETED);
    // Closing the handle of a deleted key still succeeds, so callers can release it as usual.
    EXPECT_EQ(RegCloseKey(inproc), ERROR_SUCCESS);

    // After a reset the deletion is still there: it reached the file.
    ResetRegistry();
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, clsid));
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\Other"), ERROR_SUCCESS);

    // With no sub-key, RegDeleteTree empties the key itself and keeps it.
    HKEY zul = Create(HKEY_LOCAL_MACHINE, ZulKey);
    EXPECT_EQ(SetString(zul, "DatPath", "x"), ERROR_SUCCESS);
    RegCloseKey(Create(zul, "Sub\\Deeper"));
    // Removes Sub, Sub\Deeper and the DatPath value but keeps Zul itself, which the zul handle
    // still reaches.
    EXPECT_EQ(RegDeleteTree(zul, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, ZulKey));
    EXPECT_FALSE(Exists(zul, "Sub"));
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "DatPath").first, 0u);
    RegCloseKey(zul);
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "\\"), ERROR_ACCESS_DENIED); // roots stay
}

TEST_F(RegistryTest, AChangeByAnotherProcessIsSeen)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    // The key is opened and written before the file changes, so the query below goes through a
    // handle made before the other program's write.
    EXPECT_EQ(SetString(key, "DatPath", "old"), ERROR_SUCCESS);
    // Another program replaces the file as the registry does: a new file renamed into place.
    WriteFile(folder_ / "other", "[HKEY_LOCAL_MACHINE\\Software\\Quarn\\Ostrave\\Zul]\r\n"
                                 "\"DatPath\"=\"new\"\r\n");
    // rename replaces the file at once, as a new file, so readers see either the old or the new
    // text.
    fs::rename(folder_ / "other", file_);
    BYTE data[16];
    DWORD size = sizeof data;
    // The old handle sees the other program's value, so the registry notices that the file changed
    // and reads it again; CRLF line ends are accepted in that text.
    EXPECT_EQ(RegQueryValueEx(key, "DatPath", nullptr, nullptr, data, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(data), "new");
    RegCloseKey(key);
}

TEST_F(RegistryTest, FourProcessesWritingAtOnceLoseNothing)
{
    constexpr int Processes = 4;
    constexpr int ValuesEach = 20;
    std::vector<pid_t> children;
    // Each child writes 20 values named p<child>v<number> to one shared key; since every change
    // rewrites the whole file, each write must read the others' values and keep them.
    for (int p = 0; p < Processes; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int v = 0; v < ValuesEach; ++v) {
                HKEY key = nullptr;
                if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, ZulKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                   nullptr) != ERROR_SUCCESS) {
                    ++failures;
                    continue;
                }
                const std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
                if (SetString(key, name.c_str(), name) != ERROR_SUCCESS)
                    ++failures;
                RegCloseKey(key);
            }
            // _exit ends the child without running the test framework's teardown or exit handlers;
            // its status is the number of failed writes, at most 20.
            _exit(failures);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write reported a failure";
    }
    // The reset makes the check read the file the children wrote instead of this process's memory,
    // which holds none of their values.
    ResetRegistry();
    for (int p = 0; p < Processes; ++p)
        for (int v = 0; v < ValuesEach; ++v) {
            const std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
            // All 80 values must be there, each with its own name as text plus the NUL.
            EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, name.c_str()).second, name + '\0') << name;
        }
}

TEST_F(RegistryTest, TheFileSaysThatItsCommentsAreNotKept)
{
    // A file with a user's comment line before its first key; after one change the comment is gone
    // and the registry's own header line comes first.
    WriteFile(file_, "; my own note\n[HKEY_LOCAL_MACHINE\\Software]\n");
    HKEY key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    RegCloseKey(key);
    const std::string text = ReadFile(file_);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "; Registry of the kit's window programs; rewritten whole on every change (comments are not kept).");
}

TEST_F(RegistryTest, AWriteThatFailsSaysSoAndChangesNothing)
{
    struct Case {
        const char* name;
        fs::path file;
        LONG status;
    } cases[] = {
        {"missing folder", folder_ / "missing" / "registry", ERROR_PATH_NOT_FOUND},
        {"folder is a file", folder_ / "plain" / "registry", ERROR_PATH_NOT_FOUND},
    };
    // Makes "plain" a file, so the second case's path passes through something that is no folder.
    WriteFile(folder_ / "plain", "not a folder");
    for (const Case& c : cases) {
        UseFile(c.file);
        HKEY key = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, ZulKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  c.status)
            << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot write '" + c.file.string() + "'"), std::string::npos) << said;
        // Not even the first key of the path is left: the create was undone in memory when its
        // write failed.
        EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Software")) << c.name; // undone in memory
    }
}

TEST_F(RegistryTest, AFailedRewriteKeepsTheOldFile)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    ASSERT_EQ(SetString(key, "DatPath", "kept"), ERROR_SUCCESS);
    const std::string before = ReadFile(file_);

    // Cap the size of files this process may write, so that the rewrite fails half-way.
    rlimit old{};
    // The old limit and the old SIGXFSZ handler are saved so that both are restored before any
    // assertion runs.
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap = old;
    // Eight bytes over the current size, while the new value adds 200 letters and more, so the
    // rewrite runs out of room part of the way through.
    cap.rlim_cur = before.size() + 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
    testing::internal::CaptureStderr();
    const LONG status = SetString(key, "HelpPath", std::string(200, 'h'));
    const std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The failed write is reported as ERROR_WRITE_FAULT and a "cannot write" line.
    EXPECT_EQ(status, ERROR_WRITE_FAULT);
    EXPECT_NE(said.find("cannot write"), std::string::npos);
    // The file keeps its old bytes, as the rewrite goes to a separate file that replaces it only
    // on success.
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "HelpPath").first, 0u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the registry and its lock remain in the folder; the partly written file was removed.
    EXPECT_EQ(names, (std::vector<std::string>{"registry", "registry.lock"})) << "the temporary file is gone";
    RegCloseKey(key);
}

TEST_F(RegistryTest, ABrokenFileReadsEmptyAndIsNeverOverwritten)
{
    const char* const broken[] = {
        "\"DatPath\"=\"before any key\"\n",
        "[HKEY_NOWHERE\\Software]\n",
        "[HKEY_LOCAL_MACHINE\\Software]\n\"DatPath\"=\"unterminated\n",
        "[HKEY_LOCAL_MACHINE\\Software]\n\"Count\"=dword:12\n",
        "[HKEY_LOCAL_MACHINE\\Software]\n\"Blob\"=hex(3):1,2\n",
        "[HKEY_LOCAL_MACHINE\\Software]\n\"Bad\"=\"%G0\"\n",
        "[HKEY_LOCAL_MACHINE\\a\\\\b]\n",
    };
    for (const char* text : broken) {
        WriteFile(file_, text);
        // The reset makes the next call read the broken text.
        ResetRegistry();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Software")) << text;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot read"), std::string::npos) << text;
        HKEY key = nullptr;
        // Any change is refused with ERROR_REGISTRY_CORRUPT, so the empty registry it was read as
        // never replaces the file.
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_REGISTRY_CORRUPT);
        // The file keeps every byte of the broken text.
        EXPECT_EQ(ReadFile(file_), text);
    }
}

// A registry path that names no file to read (a folder, a FIFO, a link to /dev/zero, a file
// over the limit) is refused as a broken file is: read as empty, every change refused.
TEST_F(RegistryTest, ARegistryThatIsNoFileToReadIsRefusedAsABrokenOne)
{
    for (testsupport::InputKind kind : testsupport::AllInputKinds()) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        // Turns the registry's path into the given kind of input; RegistryFileLimit tells it the
        // size a file must pass to be too large.
        testsupport::MakeInput(kind, file_, RegistryFileLimit);
        // A snapshot of the folder, to prove afterwards that reading and refusing made nothing
        // beside the path.
        const auto before = testsupport::FolderContents(folder_);
        ResetRegistry();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Software"));
        const std::string said = testing::internal::GetCapturedStderr();
        // Only the over-limit file is a regular file, so it alone is refused for its size and the
        // others as no regular file.
        const std::string why = kind == testsupport::InputKind::OneByteOver ? "larger than 4194304 bytes"
                                                                            : "not a regular file";
        EXPECT_NE(said.find("cannot read '" + file_.string() + "' (" + file_.string() + ": " + why + ")"),
                  std::string::npos)
            << said;
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_REGISTRY_CORRUPT);
        // A broken regular file keeps its lock file beside it, as ever; nothing is made beside
        // a device, a FIFO or a folder.
        EXPECT_EQ(testsupport::FolderContents(folder_, {"registry.lock"}), before);
        // For a device, a FIFO or a folder, no lock file exists at all.
        if (kind != testsupport::InputKind::OneByteOver) {
            EXPECT_FALSE(fs::exists(folder_ / "registry.lock"));
        }
    }
}

using testsupport::ScopedVariable;

// A user the user database does not know, with neither KIT_REGISTRY nor HOME: the registry
// lives in memory, and standard error says so (once).
TEST_F(RegistryTest, WithoutAnyHomeTheRegistryLivesInMemoryAndSaysSo)
{
    if (!testsupport::CanRunAsUnknownUser())
        GTEST_SKIP() << "needs root to run as an unknown user";
    const fs::path said = folder_ / "stderr";
    // Opened before the user changes and without a mode wider than the owner's, then handed to the
    // child as its standard error so the message can be read after it ends.
    const int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0);
    // Both variables are unset here and come back when the ScopedVariables are destroyed at the
    // end of the test.
    const ScopedVariable registry("KIT_REGISTRY", nullptr);
    const ScopedVariable home("HOME", nullptr);
    // The lambda runs as a user the user database does not know; each return code from 10 to 15
    // names the step that failed, 0 means all went well.
    const int status = testsupport::RunAsUnknownUser([&] {
        if (dup2(out, STDERR_FILENO) < 0)
            return 10;
        ResetRegistry();
        // No file: the path is empty, yet creating a key and writing a value still succeed in
        // memory.
        if (!RegistryFilePath().empty())
            return 11;
        HKEY key = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) != ERROR_SUCCESS)
            return 12;
        const DWORD one = 1;
        if (RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4) != ERROR_SUCCESS)
            return 13;
        RegCloseKey(key);
        if (Read(HKEY_CURRENT_USER, "Software\\Kit", "Count").first != REG_DWORD)
            return 14;
        // A registry kept in memory is not a refusal, so no first refusal is recorded.
        return FirstRegistryRefusal().empty() ? 0 : 15;
    });
    close(out);
    EXPECT_EQ(status, 0);
    const std::string text = ReadFile(said);
    // The whole captured output is one line, so the message was written once although several
    // calls used the registry.
    EXPECT_EQ(text,
              "registry: no file to keep it in (KIT_REGISTRY and HOME are not set, and the user database has no "
              "home folder for this user): it lives in memory and what is written to it ends with the program\n");
    // Apart from the captured output nothing was made in the folder: no registry file and no lock.
    EXPECT_EQ(testsupport::FolderContents(folder_, {"stderr"}), (std::map<std::string, std::string>{}));
}

TEST_F(RegistryTest, TheFileAndItsLockArePrivateAndTheLockNeverALink)
{
    const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
    const fs::path lock = folder_ / "registry.lock";
    // Both made 0600, whatever the umask lets through.
    const mode_t oldMask = umask(0);
    HKEY key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    umask(oldMask);
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, privateMode);
    EXPECT_EQ(fs::status(lock).permissions() & fs::perms::all, privateMode);

    // A lock file an earlier version left readable by everyone becomes private; the file keeps
    // the mode its user gave it.
    const auto readable = privateMode | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(lock, readable);
    fs::permissions(file_, readable);
    // A second change after the modes were widened: the lock goes back to 0600, while the registry
    // file keeps the 0644 set here.
    ASSERT_EQ(SetString(key, "DatPath", "again"), ERROR_SUCCESS);
    EXPECT_EQ(fs::status(lock).permissions() & fs::perms::all, privateMode);
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, readable);

    const std::string before = ReadFile(file_);
    WriteFile(folder_ / "existing", "someone's file");
    const struct {
        const char* name;
        fs::path target;
    } links[] = {
        {"a dangling link", folder_ / "made-through-the-link"},
        {"a link to a file", folder_ / "existing"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        // The lock file is replaced by a symbolic link, dangling in the first case and leading to
        // an existing file in the second.
        fs::remove(lock);
        fs::create_symlink(link.target, lock);
        const auto contents = testsupport::FolderContents(folder_);
        testing::internal::CaptureStderr();
        // The change is refused instead of following the link, and the line says the lock is a
        // symbolic link.
        EXPECT_NE(SetString(key, "DatPath", "through a link"), ERROR_SUCCESS);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot write '" + file_.string() + "': cannot lock '" + lock.string() +
                            "' (it is a symbolic link)"),
                  std::string::npos)
            << said;
        // No file appears at the dangling link's target and the linked file keeps its text.
        EXPECT_EQ(testsupport::FolderContents(folder_), contents) << "nothing made or changed";
        EXPECT_EQ(ReadFile(file_), before);
    }
    RegCloseKey(key);
}

// Another process holds the lock (flock on the lock file) longer than the wait: the change is
// refused with a line naming the lock file, the file stays, readers go on; once the lock is
// free, changes go through again.
TEST_F(RegistryTest, ALockHeldByAnotherProcessIsGivenUpAfterTheWait)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, ZulKey);
    ASSERT_EQ(SetString(key, "DatPath", "before"), ERROR_SUCCESS);
    const std::string before = ReadFile(file_);
    const fs::path lock = folder_ / "registry.lock";

    // held tells the parent that the child owns the lock; release blocks the child until the
    // parent closes its write end and the child's read sees end of file.
    int held[2];
    int release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(held[0]);
        // The child drops its copy of release's write end, or its own copy would keep the read
        // below from ever seeing end of file.
        close(release[1]);
        const int fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        // 'y' only when the lock file opened and the exclusive flock was taken; the parent stops
        // the test on anything else.
        const char ok = (fd >= 0 && flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        if (write(held[1], &ok, 1) != 1)
            _exit(2);
        char ignored;
        (void)!read(release[0], &ignored, 1); // until the test closes its end
        _exit(0);
    }
    close(held[1]);
    close(release[0]);
    char ok = 0;
    ASSERT_EQ(read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    // A 200 ms wait keeps the test short; the messages checked below quote that length.
    SetRegistryLockWait(std::chrono::milliseconds(200));
    testing::internal::CaptureStderr();
    const LONG set = SetString(key, "DatPath", "while locked");
    // A second change right after the first gave up; it fails at once without waiting again.
    const LONG deleted = RegDeleteTree(HKEY_LOCAL_MACHINE, "Software\\Absent"); // no wait again
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(set, ERROR_SUCCESS);
    EXPECT_NE(deleted, ERROR_SUCCESS) << "a deletion is a change too, even of a key that is not there";
    const std::string gaveUp = "registry: cannot lock '" + lock.string() +
                               "': another program has held it for 200 ms; the registry's changes are refused\n";
    EXPECT_NE(said.find(gaveUp), std::string::npos) << said;
    // The given-up line appears once, though two changes were refused.
    EXPECT_EQ(said.find(gaveUp), said.rfind(gaveUp)) << "said once: " << said;
    EXPECT_NE(said.find("registry: cannot write '" + file_.string() + "': cannot lock '" + lock.string() + "'"),
              std::string::npos)
        << said;
    // Each refusal says how long it waited this time: the whole wait, then none at all.
    const std::string cannotWrite =
        "registry: cannot write '" + file_.string() + "': cannot lock '" + lock.string() + "' (";
    EXPECT_NE(said.find(cannotWrite + "another program has held it for 200 ms)\n"), std::string::npos) << said;
    EXPECT_NE(said.find(cannotWrite + "another program holds it, not waited for this time after an earlier wait "
                                      "was given up)\n"),
              std::string::npos)
        << said;
    // A wait below a second is given in milliseconds, never as "0 seconds".
    EXPECT_EQ(said.find("for 0 seconds"), std::string::npos) << said;
    EXPECT_NE(FirstRegistryRefusal().find(lock.string()), std::string::npos) << FirstRegistryRefusal();
    EXPECT_EQ(ReadFile(file_), before);
    // Readers do not need the lock: the value still reads as it was before the refused change.
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "DatPath").second, std::string("before\0", 7)) << "readers go on";

    // Closing release lets the holder exit, which drops its flock; the change after waitpid shows
    // that one given-up wait does not refuse changes for good.
    close(release[1]);
    close(held[0]);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(SetString(key, "DatPath", "after"), ERROR_SUCCESS);
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, ZulKey, "DatPath").second, std::string("after\0", 6));
    RegCloseKey(key);
}

// The reader takes at most RegistryFileLimit bytes: a change that would make the file larger
// is refused before anything is written, and the registry reads on.
TEST_F(RegistryTest, AChangePastTheReadersLimitIsRefusedAndTheFileKept)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Big");
    // Four values of 1,000,000 bytes make a file of about 4,000,000 bytes, under the 4194304 the
    // message names; a fifth would take it near 5,000,000.
    const std::string big(1000000, 'b');
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(SetString(key, ("v" + std::to_string(i)).c_str(), big), ERROR_SUCCESS);
    const std::string before = ReadFile(file_);
    ASSERT_LE(before.size(), RegistryFileLimit);

    testing::internal::CaptureStderr();
    // The size is checked before writing: the change fails with ERROR_DISK_FULL and the file keeps
    // its old bytes.
    EXPECT_EQ(SetString(key, "v4", big), ERROR_DISK_FULL);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("registry: cannot write '" + file_.string() + "': the change would make it"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("bytes, more than the 4194304 it may hold; it is kept as it was"), std::string::npos)
        << said;
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Big", "v4").first, 0u) << "undone in memory too";
    RegCloseKey(key);

    // The kept file, just under the limit, still reads: v3 has its 1,000,001 bytes and nothing is
    // written to standard error.
    ResetRegistry(); // what follows comes from the file
    testing::internal::CaptureStderr();
    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Big", 0, KEY_QUERY_VALUE, &again), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(again, "v3", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, big.size() + 1);
    RegCloseKey(again);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file reads";
}

TEST_F(RegistryTest, ARegistryThatCannotBeReadRefusesDeletionsToo)
{
    // A key line followed by an unterminated line, so the file cannot be read.
    const std::string broken = "[HKEY_CLASSES_ROOT\\CLSID\\{x}]\n\"bad line\n";
    WriteFile(file_, broken);
    testing::internal::CaptureStderr();
    // The deletion is refused as corrupt, although the key appears in the text; a deletion is a
    // change like any other.
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\{x}"), ERROR_REGISTRY_CORRUPT);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read '" + file_.string() + "'"), std::string::npos) << said;
    // rfind with position 0 checks that the first refusal begins with this text.
    EXPECT_EQ(FirstRegistryRefusal().rfind("cannot change '" + file_.string() + "': it cannot be read (", 0), 0u)
        << FirstRegistryRefusal();
    EXPECT_EQ(ReadFile(file_), broken);
}

// The registry in its default place: HOME in the test's folder, XDG_CONFIG_HOME and
// KIT_REGISTRY unset unless a test sets them; the environment comes back after each test.
class RegistryPlaceTest : public RegistryTest {
protected:
    // The key of a component's registration and the key of a program's recent files, as an earlier
    // version wrote them into the home folder.
    static constexpr const char* ServerKey = "CLSID\\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}\\InprocServer32";
    static constexpr const char* RecentKey =
        "Software\\Local AppWizard-Generated Applications\\Quarn Zul\\Recent File List";

    // The base SetUp points KIT_REGISTRY at the test file; the ScopedVariables then unset it, set
    // HOME to the test's home folder and unset XDG_CONFIG_HOME.
    void SetUp() override
    {
        RegistryTest::SetUp();
        home_ = folder_ / "home";
        fs::create_directory(home_);
        registry_.emplace("KIT_REGISTRY", nullptr);
        home_variable_.emplace("HOME", home_.c_str());
        config_.emplace("XDG_CONFIG_HOME", nullptr);
        // The reset makes the new environment take effect on the next call.
        ResetRegistry();
    }
    void TearDown() override
    {
        // The registry is reset before the variables come back, and the optionals are reset in the
        // reverse order of SetUp.
        ResetRegistry();
        config_.reset();
        home_variable_.reset();
        registry_.reset();
        RegistryTest::TearDown();
    }

    // The earlier version's file in the home folder; NewFolder and NewFile are the default place
    // under HOME with XDG_CONFIG_HOME unset.
    fs::path OldFile() const { return home_ / ".kit-registry"; }
    fs::path NewFolder() const { return home_ / ".config" / "display-kit"; }
    fs::path NewFile() const { return NewFolder() / "registry"; }

    // An earlier version's registry in the home folder, written through the registry (so its
    // lock file lies beside it): a component's registration and zul's recent files.
    void MakeOldRegistry(const std::string& recentFile = "/home/me/vga.dat") const
    {
        {
            // KIT_REGISTRY names the old file only inside this block, so the writes go there;
            // after the block it is unset again.
            const ScopedVariable named("KIT_REGISTRY", OldFile().c_str());
            ResetRegistry();
            HKEY server = Create(HKEY_CLASSES_ROOT, ServerKey);
            EXPECT_EQ(SetString(server, nullptr, "/opt/kit/lib/display-kit/libvantrix.so"), ERROR_SUCCESS);
            RegCloseKey(server);
            HKEY recent = Create(HKEY_CURRENT_USER, RecentKey);
            EXPECT_EQ(SetString(recent, "File1", recentFile), ERROR_SUCCESS);
            RegCloseKey(recent);
        }
        // The reset drops the old file's keys from memory, so the test's next read chooses the
        // default place and decides whether to move the old file.
        ResetRegistry();
        ASSERT_TRUE(fs::is_regular_file(OldFile()));
        ASSERT_TRUE(fs::is_regular_file(OldFile().string() + ".lock"));
    }
    // Empty when the registration cannot be read; otherwise the stored bytes with their NUL.
    static std::string Registration() { return Read(HKEY_CLASSES_ROOT, ServerKey, "").second; }
    static std::string RecentFile() { return Read(HKEY_CURRENT_USER, RecentKey, "File1").second; }
    // Appends the NUL that a stored REG_SZ ends with, for comparing with Read's results.
    static std::string Text(const std::string& text) { return text + '\0'; }

    fs::path home_;
    // Held in optionals so that SetUp can set them after the base SetUp and TearDown can restore
    // them before the base TearDown.
    std::optional<ScopedVariable> registry_;
    std::optional<ScopedVariable> home_variable_;
    std::optional<ScopedVariable> config_;
};

TEST_F(RegistryPlaceTest, TheFileIsInTheConfigurationFolderThatXdgConfigHomeNames)
{
    const fs::path config = folder_ / "config";
    const struct {
        const char* name;
        // Each case gives the variable a value and the file path the registry must choose for it.
        const char* value; // XDG_CONFIG_HOME, null: unset
        fs::path expected;
    } cases[] = {
        {"an absolute path", config.c_str(), config / "display-kit" / "registry"},
        {"unset", nullptr, home_ / ".config" / "display-kit" / "registry"},
        {"a relative path, which is ignored", "relative/config", home_ / ".config" / "display-kit" / "registry"},
        {"empty", "", home_ / ".config" / "display-kit" / "registry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for this case only; the variable returns to unset when the iteration ends.
        const ScopedVariable variable("XDG_CONFIG_HOME", c.value);
        ResetRegistry();
        // The umask is opened fully while the path is computed, because computing it makes the
        // folders, whose 0700 must come from the registry.
        const mode_t oldMask = umask(0);
        EXPECT_EQ(RegistryFilePath(), c.expected.string());
        umask(oldMask);
        // The folders on the way are made, private to the user; the registry only once written.
        EXPECT_EQ(fs::status(c.expected.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
        // Only the folders are made: the registry file itself appears when something is first
        // written.
        EXPECT_FALSE(fs::exists(c.expected));
        HKEY key = Create(HKEY_CURRENT_USER, "Software\\Kit");
        RegCloseKey(key);
        EXPECT_TRUE(fs::is_regular_file(c.expected));
        EXPECT_TRUE(fs::is_regular_file(c.expected.string() + ".lock")) << "the lock lies beside it";
        // Removing the folder lets the next case start from nothing.
        fs::remove_all(c.expected.parent_path());
    }
    // A relative XDG_CONFIG_HOME is ignored, and nothing is made under the working directory.
    EXPECT_FALSE(fs::exists("relative")) << "nothing is made for a relative path";
}

TEST_F(RegistryPlaceTest, WithoutHomeTheFileIsInTheUserDatabasesHomeFolder)
{
    // The user database entry gives the home folder the paths must fall back to once HOME is
    // unset.
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const ScopedVariable home("HOME", nullptr);
    // Only computed: nothing is made in the user's real home folder.
    EXPECT_EQ(DefaultRegistryPath(), std::string(entry->pw_dir) + "/.config/display-kit/registry");
    EXPECT_EQ(OldRegistryPath(), std::string(entry->pw_dir) + "/.kit-registry");
}

TEST_F(RegistryPlaceTest, KitRegistryStillNamesTheFileAndNothingMoves)
{
    MakeOldRegistry();
    const std::string old = ReadFile(OldFile());
    // An old registry exists, but KIT_REGISTRY names another file, which is used as it is.
    const ScopedVariable named("KIT_REGISTRY", file_.c_str());
    ResetRegistry();
    EXPECT_EQ(RegistryFilePath(), file_.string());
    // The old file's registration is not read, the old file keeps its bytes and no .config folder
    // is made.
    EXPECT_EQ(Registration(), "");
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Kit"));
    EXPECT_EQ(ReadFile(OldFile()), old);
    EXPECT_FALSE(fs::exists(home_ / ".config"));
}

TEST_F(RegistryPlaceTest, TheOldRegistryMovesOnFirstUseWithEverythingInIt)
{
    MakeOldRegistry();
    const std::string old = ReadFile(OldFile());
    // The first read moves the old file to the new place, silently.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Registration(), Text("/opt/kit/lib/display-kit/libvantrix.so"));
    EXPECT_EQ(RecentFile(), Text("/home/me/vga.dat"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The moved file has the old bytes and is private to the user.
    EXPECT_EQ(ReadFile(NewFile()), old);
    EXPECT_EQ(fs::status(NewFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // symlink_status counts a dangling link too, so nothing at all is left at the old path or its
    // lock.
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile().string() + ".lock"))) << "its lock goes with it";

    // The moved registry takes changes, and a later start reads them there.
    HKEY recent = Create(HKEY_CURRENT_USER, RecentKey);
    EXPECT_EQ(SetString(recent, "File2", "/home/me/other.dat"), ERROR_SUCCESS);
    RegCloseKey(recent);
    ResetRegistry();
    EXPECT_EQ(Read(HKEY_CURRENT_USER, RecentKey, "File2").second, Text("/home/me/other.dat"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile())));
}

// Across file systems the old file cannot be renamed: it is copied, with its permission bits,
// and then removed.
TEST_F(RegistryPlaceTest, TheOldRegistryMovesAcrossFileSystemsToo)
{
    // A folder on /dev/shm, usually another file system, serves as XDG_CONFIG_HOME so that the
    // move cannot be a rename.
    const testsupport::TemporaryFolder shm("registry-place", "/dev/shm");
    if (shm.Path().empty())
        GTEST_SKIP() << "needs /dev/shm";
    const fs::path& config = shm.Path();
    struct stat homeStatus {};
    struct stat configStatus {};
    // When both lie on one device a rename would work, and this test would not check the copy.
    if (stat(home_.c_str(), &homeStatus) != 0 || stat(config.c_str(), &configStatus) != 0 ||
        homeStatus.st_dev == configStatus.st_dev) {
        GTEST_SKIP() << "/dev/shm is on the temporary folder's file system";
    }
    const ScopedVariable variable("XDG_CONFIG_HOME", config.c_str());
    MakeOldRegistry();
    // 0640, so the check below can tell that the copy kept the old file's own bits and not a
    // default.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(OldFile(), mode);
    const std::string old = ReadFile(OldFile());

    EXPECT_EQ(Registration(), Text("/opt/kit/lib/display-kit/libvantrix.so"));
    EXPECT_EQ(RecentFile(), Text("/home/me/vga.dat"));
    const fs::path moved = config / "display-kit" / "registry";
    EXPECT_EQ(ReadFile(moved), old);
    EXPECT_EQ(fs::status(moved).permissions() & fs::perms::all, mode);
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile().string() + ".lock")));
    ResetRegistry();
}

TEST_F(RegistryPlaceTest, AnExistingRegistryKeepsItsValuesAndTheOldFileStays)
{
    MakeOldRegistry();
    const std::string old = ReadFile(OldFile());
    // A registry already exists in the new place, so nothing is moved.
    fs::create_directories(NewFolder());
    WriteFile(NewFile(), "[HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Quarn Zul\\"
                         "Recent File List]\n\"File1\"=\"/home/me/new.dat\"\n");
    const std::string current = ReadFile(NewFile());

    EXPECT_EQ(RecentFile(), Text("/home/me/new.dat"));
    // The old file's registration is not merged in, and both files and the old lock stay as they
    // were.
    EXPECT_EQ(Registration(), "") << "never merged";
    EXPECT_EQ(ReadFile(NewFile()), current);
    EXPECT_EQ(ReadFile(OldFile()), old);
    EXPECT_TRUE(fs::exists(OldFile().string() + ".lock"));
}

// Programs that start at once: one moves the old file, the others find it moved; each reads
// what the user had, and the changes of each are kept.
TEST_F(RegistryPlaceTest, ProgramsStartingAtOnceMoveTheOldRegistryOnce)
{
    MakeOldRegistry();
    constexpr int Programs = 6;
    const fs::path said = folder_ / "stderr";
    const int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0);
    // Every child blocks reading this pipe; when the parent closes both ends, each read sees end
    // of file at once and all six start together.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < Programs; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child closes its copy of the write end, so that end of file can arrive.
            close(start[1]);
            char go = 0;
            // Only end of file (a read of 0 bytes) lets the child go on; anything else exits with
            // 10.
            if (read(start[0], &go, 1) != 0 || dup2(out, STDERR_FILENO) < 0) // all at once, when the pipe closes
                _exit(10);
            // Each child must see the old data, whether it moved the file itself or found it
            // already moved.
            if (Registration() != Text("/opt/kit/lib/display-kit/libvantrix.so") ||
                RecentFile() != Text("/home/me/vga.dat"))
                _exit(11);
            HKEY key = nullptr;
            if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                               nullptr) != ERROR_SUCCESS)
                _exit(12);
            const std::string name = "program" + std::to_string(p);
            const LONG set = SetString(key, name.c_str(), name);
            RegCloseKey(key);
            _exit(set == ERROR_SUCCESS ? 0 : 13);
        }
        children.push_back(child);
    }
    // Closing both ends of the start pipe releases the children; out is closed as only the
    // children write to it.
    close(start[0]);
    close(start[1]);
    close(out);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // No child wrote a message: neither the moves nor the finding of a moved file are reported.
    EXPECT_EQ(ReadFile(said), "");
    ResetRegistry();
    EXPECT_EQ(Registration(), Text("/opt/kit/lib/display-kit/libvantrix.so"));
    EXPECT_EQ(RecentFile(), Text("/home/me/vga.dat"));
    for (int p = 0; p < Programs; ++p) {
        const std::string name = "program" + std::to_string(p);
        // Each of the six changes is in the new file, so no program's write was lost.
        EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Kit", name.c_str()).second, Text(name));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile())));
}

// The registry's own folder is never used through a link, nor when it is no folder: nothing
// is read or made there, changes are refused, and the old file stays.
TEST_F(RegistryPlaceTest, ARegistryFolderThatIsALinkOrNoFolderIsRefused)
{
    MakeOldRegistry();
    const std::string old = ReadFile(OldFile());
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    // A registry with an Owner value outside the place; reading it through a link would make Owner
    // appear.
    WriteFile(elsewhere / "registry", "[HKEY_CURRENT_USER\\Software\\Kit]\n\"Owner\"=\"someone\"\n");
    // The folder above the registry's folder is made, so the registry's folder itself can be
    // replaced by a link or a file.
    fs::create_directories(NewFolder().parent_path());
    const struct {
        const char* name;
        void (*make)(const fs::path& folder, const fs::path& target);
        const char* why;
        LONG status;
    } cases[] = {
        {"a link to a folder", [](const fs::path& f, const fs::path& t) { fs::create_directory_symlink(t, f); },
         "is a symbolic link", ERROR_ACCESS_DENIED},
        {"a dangling link", [](const fs::path& f, const fs::path& t) { fs::create_symlink(t / "none", f); },
         "is a symbolic link", ERROR_ACCESS_DENIED},
        {"a file", [](const fs::path& f, const fs::path&) { WriteFile(f, "x"); }, "is no folder", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(NewFolder(), elsewhere);
        ResetRegistry();
        const auto before = testsupport::FolderContents(folder_);
        testing::internal::CaptureStderr();
        // The path is still reported although the place is refused.
        EXPECT_EQ(RegistryFilePath(), NewFile().string());
        EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Kit", "Owner").first, 0u);
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  c.status);
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string why = "'" + NewFolder().string() + "' " + c.why;
        // The message is the whole of standard error, and the first refusal names the same reason.
        EXPECT_EQ(said, "registry: cannot use '" + NewFile().string() + "' (" + why + "); changes are refused\n");
        EXPECT_EQ(FirstRegistryRefusal(), "cannot change '" + NewFile().string() + "': " + why);
        EXPECT_EQ(testsupport::FolderContents(folder_), before) << "nothing made or changed";
        EXPECT_EQ(ReadFile(OldFile()), old);
        // fs::remove deletes the link or the file itself, not its target, ready for the next case.
        fs::remove(NewFolder());
    }
}

// A configuration folder that cannot be made (a file stands on its way) says why once; the
// registry takes no change.
TEST_F(RegistryPlaceTest, AConfigurationFolderThatCannotBeMadeIsSaid)
{
    WriteFile(folder_ / "file", "x");
    // XDG_CONFIG_HOME lies under a plain file, so its folders cannot be made.
    const fs::path config = folder_ / "file" / "config";
    const ScopedVariable variable("XDG_CONFIG_HOME", config.c_str());
    ResetRegistry();
    const fs::path file = config / "display-kit" / "registry";
    testing::internal::CaptureStderr();
    // Two refused creates produce a single line, checked by comparing all of standard error.
    for (int call = 0; call < 2; ++call) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_PATH_NOT_FOUND);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "registry: cannot use '" + file.string() + "' ('" +
                                                          (folder_ / "file").string() +
                                                          "' is no folder); changes are refused\n");
    EXPECT_EQ(ReadFile(folder_ / "file"), "x");
}

// An old registry that the reader would not take is left where it is, and said so; the new
// registry starts empty.
TEST_F(RegistryPlaceTest, AnOldRegistryThatIsALinkOrTooLargeIsLeftAlone)
{
    MakeOldRegistry();
    const fs::path real = folder_ / "real-registry";
    // The real file is moved aside, so each case can put a link or an over-limit file at the old
    // path.
    fs::rename(OldFile(), real);
    // The new folder exists without a registry, so a move would be attempted.
    fs::create_directories(NewFolder());
    const struct {
        const char* name;
        void (*make)(const fs::path& old, const fs::path& real);
        std::string why;
    } cases[] = {
        {"a link", [](const fs::path& o, const fs::path& r) { fs::create_symlink(r, o); }, "it is a symbolic link"},
        {"a file one byte over the limit",
         [](const fs::path& o, const fs::path&) {
             testsupport::MakeInput(testsupport::InputKind::OneByteOver, o, RegistryFileLimit);
         },
         OldFile().string() + ": larger than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(OldFile(), real);
        ResetRegistry();
        const auto before = testsupport::FolderContents(home_);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Registration(), "");
        // The message names the old and new paths and why the old one is not moved.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "registry: '" + OldFile().string() + "' is not moved to '" +
                                                              NewFile().string() + "': " + c.why + "\n");
        EXPECT_EQ(testsupport::FolderContents(home_), before);
        HKEY key = Create(HKEY_CURRENT_USER, "Software\\Kit");
        RegCloseKey(key);
        // The new registry is made as a regular file at the new path, starting empty.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(NewFile())));
        fs::remove(OldFile());
        fs::remove(NewFile());
    }
}

// A move that cannot take the registry's lock is not made: the old file stays, and this
// program takes no change, so that no new registry hides the old one.
TEST_F(RegistryPlaceTest, AMoveWithoutTheLockLeavesTheOldFileAndRefusesChanges)
{
    MakeOldRegistry();
    const std::string old = ReadFile(OldFile());
    fs::create_directories(NewFolder());
    const fs::path lock = NewFolder() / "registry.lock";
    // The lock of the new place is a dangling link, so the lock a move needs cannot be taken.
    fs::create_symlink(folder_ / "made-through-the-link", lock);
    testing::internal::CaptureStderr();
    // Neither file is read: the old one is not moved, and the new one is not used.
    EXPECT_EQ(Registration(), "");
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "registry: cannot use '" + NewFile().string() + "' (cannot lock '" + lock.string() + "' to move '" +
                        OldFile().string() + "' there (it is a symbolic link)); changes are refused\n");
    EXPECT_EQ(ReadFile(OldFile()), old);
    EXPECT_FALSE(fs::exists(fs::symlink_status(NewFile())));
    // Nothing was made at the link's target or at the new path.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "made-through-the-link")));

    // With the link gone, the next start takes the lock and moves the old file.
    fs::remove(lock); // the next start moves it
    ResetRegistry();
    EXPECT_EQ(Registration(), Text("/opt/kit/lib/display-kit/libvantrix.so"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(OldFile())));
}

} // namespace

namespace {

// A user id the tests give files and folders to; the code relies only on it not being root.
constexpr uid_t OtherUser = 64123; // any user that is not root

// Where the registry is, for each way of naming it: the default place in the home folder,
// XDG_CONFIG_HOME, and KIT_REGISTRY.
enum class Naming { Home, XdgConfigHome, KitRegistry };

// The three paths one place consists of; a defect acts on one of them and the message names that
// one.
struct PlaceLayout {
    fs::path registry; // the file
    fs::path folder;   // its folder
    fs::path parent;   // the folder above
};

// What another user did to the place: `change` does it, `why` is how the refusal says it.
struct PlaceDefect {
    const char* name;
    std::function<void(const PlaceLayout&)> change;
    // Picks which of the three paths the refusal names.
    std::function<fs::path(const PlaceLayout&)> place;
    std::string why;
};

} // namespace

class RegistryTrustTest : public RegistryPlaceTest {
protected:
    void SetUp() override
    {
        RegistryPlaceTest::SetUp();
        // Only root can give files to another user; the skip comes after the base SetUp, so its
        // environment is in place either way.
        if (geteuid() != 0)
            GTEST_SKIP() << "only root can make files and folders of another user's";
    }

    // Makes the place named by `naming` afresh, with a registry that registers a library.
    PlaceLayout MakePlace(Naming naming)
    {
        // All three possible places are removed, so nothing of an earlier case's layout is left.
        fs::remove_all(home_ / ".config");
        fs::remove_all(folder_ / "config");
        fs::remove_all(folder_ / "place");
        PlaceLayout layout;
        switch (naming) {
        case Naming::Home:
            layout.parent = home_ / ".config";
            layout.folder = layout.parent / "display-kit";
            // variables_ is a list, so adding an entry never moves those already there; the tests
            // clear it after each case to restore the environment.
            variables_.emplace_back("XDG_CONFIG_HOME", nullptr);
            variables_.emplace_back("KIT_REGISTRY", nullptr);
            break;
        case Naming::XdgConfigHome:
            layout.parent = folder_ / "config";
            layout.folder = layout.parent / "display-kit";
            variables_.emplace_back("XDG_CONFIG_HOME", layout.parent.c_str());
            variables_.emplace_back("KIT_REGISTRY", nullptr);
            break;
        case Naming::KitRegistry:
            layout.parent = folder_ / "place";
            layout.folder = layout.parent / "named";
            // KIT_REGISTRY names the file in its own "named" folder; XDG_CONFIG_HOME stays unset
            // from the fixture's SetUp.
            variables_.emplace_back("KIT_REGISTRY", (layout.folder / "registry").c_str());
            break;
        }
        layout.registry = layout.folder / "registry";
        fs::create_directories(layout.folder);
        // The baseline the user's own place has: parent 0755, folder 0700, file 0600, all root's;
        // each defect loosens one of these.
        chmod(layout.parent.c_str(), 0755);
        chmod(layout.folder.c_str(), 0700);
        // The registry registers Library, so a place that is read shows it through Registration.
        WriteFile(layout.registry, "[HKEY_CLASSES_ROOT\\" + std::string(ServerKey) + "]\n@=\"" + Library + "\"\n");
        chmod(layout.registry.c_str(), 0600);
        // The reset makes the next call check the fresh place.
        ResetRegistry();
        return layout;
    }

    static constexpr const char* Library = "/opt/kit/lib/display-kit/libvantrix.so";
    std::list<ScopedVariable> variables_;
};

// A registry place that another user may change is not used, named as KIT_REGISTRY names
// it or in its default place: the program says which place and why, reads nothing from it
// (no library it registers is seen) and writes nothing to it.
TEST_F(RegistryTrustTest, APlaceAnotherUserMayChangeIsNotUsed)
{
    const auto registry = [](const PlaceLayout& l) { return l.registry; };
    const auto folder = [](const PlaceLayout& l) { return l.folder; };
    const auto parent = [](const PlaceLayout& l) { return l.parent; };
    const std::string other = "belongs to another user (uid " + std::to_string(OtherUser) + ")";
    // Seven defects: another user owns the file, folder or parent, or others may write them
    // through world or group write bits; each gives its path and reason.
    const std::vector<PlaceDefect> defects = {
        {"the registry of another user", [](const PlaceLayout& l) { chown(l.registry.c_str(), OtherUser, OtherUser); },
         registry, other},
        {"a registry others may write", [](const PlaceLayout& l) { chmod(l.registry.c_str(), 0602); }, registry,
         "may be written by every user"},
        {"its folder another user's", [](const PlaceLayout& l) { chown(l.folder.c_str(), OtherUser, OtherUser); },
         folder, other},
        {"its folder writable by everyone", [](const PlaceLayout& l) { chmod(l.folder.c_str(), 0777); }, folder,
         "may be written by every user"},
        {"its folder writable by a group of others",
         [](const PlaceLayout& l) {
             // Root keeps the folder, but its group becomes the other user's id and gets write
             // access.
             chown(l.folder.c_str(), 0, OtherUser);
             chmod(l.folder.c_str(), 0770);
         },
         folder, "may be written by the users of its group (gid " + std::to_string(OtherUser) + ")"},
        {"a folder above another user's", [](const PlaceLayout& l) { chown(l.parent.c_str(), OtherUser, OtherUser); },
         parent, other},
        {"a folder above writable by everyone", [](const PlaceLayout& l) { chmod(l.parent.c_str(), 0777); }, parent,
         "may be written by every user"},
    };
    // Three namings times seven defects make 21 cases, each starting from a fresh place.
    for (const Naming naming : {Naming::Home, Naming::XdgConfigHome, Naming::KitRegistry}) {
        for (const PlaceDefect& defect : defects) {
            SCOPED_TRACE(std::string(naming == Naming::Home            ? "the home folder"
                                     : naming == Naming::XdgConfigHome ? "XDG_CONFIG_HOME"
                                                                       : "KIT_REGISTRY") +
                         ": " + defect.name);
            const PlaceLayout layout = MakePlace(naming);
            defect.change(layout);
            const std::string before = ReadFile(layout.registry);
            testing::internal::CaptureStderr();
            // Nothing is read from a refused place, so the library it registers is not seen.
            EXPECT_EQ(Registration(), "") << "nothing of it is read";
            HKEY key = nullptr;
            EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                     nullptr),
                      ERROR_ACCESS_DENIED);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(said, "registry: cannot use '" + layout.registry.string() + "' ('" +
                                defect.place(layout).string() + "' " + defect.why + "); changes are refused\n");
            EXPECT_EQ(ReadFile(layout.registry), before);
            // Not even a lock file is made in the refused place, and the registry keeps its bytes.
            EXPECT_FALSE(fs::exists(layout.registry.string() + ".lock")) << "no lock made there";
            // Clearing the list restores the variables before the next place is made.
            variables_.clear();
        }
    }
}

// The user's own registry works: in a private folder, in one whose group is the user's
// private group (as a umask of 002 makes them), and below a sticky folder such as /tmp.
TEST_F(RegistryTrustTest, TheUsersOwnPlaceIsUsed)
{
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const struct {
        const char* name;
        void (*change)(const PlaceLayout&, gid_t privateGroup);
    } cases[] = {
        {"private", [](const PlaceLayout&, gid_t) {}},
        {"its folder writable by the user's private group",
         [](const PlaceLayout& l, gid_t group) {
             chown(l.folder.c_str(), geteuid(), group);
             chmod(l.folder.c_str(), 0770);
         }},
        {"a sticky folder above writable by everyone",
         [](const PlaceLayout& l, gid_t) { chmod(l.parent.c_str(), 01777); }},
    };
    for (const Naming naming : {Naming::Home, Naming::XdgConfigHome, Naming::KitRegistry}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const PlaceLayout layout = MakePlace(naming);
            c.change(layout, user->pw_gid);
            // The registration is read and a new key reaches the file, so the place was both read
            // and written.
            EXPECT_EQ(Registration(), Text(Library));
            RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Kit"));
            EXPECT_NE(ReadFile(layout.registry).find("Software\\Kit"), std::string::npos);
            variables_.clear();
        }
    }
}

// Another user's old registry in the home folder is not moved into the user's place.
TEST_F(RegistryTrustTest, AnotherUsersOldRegistryIsNotMoved)
{
    MakeOldRegistry();
    // The old file now belongs to another user, while the new place is the test's own.
    ASSERT_EQ(chown(OldFile().c_str(), OtherUser, OtherUser), 0);
    const std::string old = ReadFile(OldFile());
    ResetRegistry();
    testing::internal::CaptureStderr();
    // The other user's file is not read, stays in place, and no new file is made from it.
    EXPECT_EQ(Registration(), "");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "registry: '" + OldFile().string() + "' is not moved to '" + NewFile().string() + "': '" +
                        OldFile().string() + "' belongs to another user (uid " + std::to_string(OtherUser) + ")\n");
    EXPECT_EQ(ReadFile(OldFile()), old);
    EXPECT_FALSE(fs::exists(NewFile()));
}

// A registry made anew is the user's own, also at the end of a link, whatever the umask.
TEST_F(RegistryPlaceTest, ARegistryMadeThroughALinkIsPrivate)
{
    const fs::path target = folder_ / "target.reg";
    const fs::path link = folder_ / "link.reg";
    // A dangling link, so the registry has to create the target through it.
    fs::create_symlink(target, link);
    const ScopedVariable named("KIT_REGISTRY", link.c_str());
    ResetRegistry();
    // The umask lets every bit through; the 0600 of the target must come from the registry.
    const mode_t mask = umask(0);
    HKEY key = nullptr;
    const LONG created = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                        &key, nullptr);
    umask(mask);
    EXPECT_EQ(created, ERROR_SUCCESS);
    RegCloseKey(key);
    // The link is still a link: the file was made at its target rather than replacing it.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// An XDG_CONFIG_HOME that is a link to nothing is said to be one.
TEST_F(RegistryPlaceTest, AConfigurationFolderThatIsADanglingLinkIsSaidToBeOne)
{
    const fs::path config = folder_ / "config";
    // XDG_CONFIG_HOME is a link to a folder that does not exist.
    fs::create_symlink(folder_ / "nowhere", config);
    const ScopedVariable variable("XDG_CONFIG_HOME", config.c_str());
    ResetRegistry();
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "registry: cannot use '" + (config / "display-kit" / "registry").string() + "' ('" + config.string() +
                  "' is a symbolic link that leads nowhere); changes are refused\n");
    // Nothing was made at the link's target, although a dangling link could lead a create there.
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
}
