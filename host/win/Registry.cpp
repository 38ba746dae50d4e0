// The registry: key tree, its file, the handle table and the platform calls.
//
// File format (text, LF line ends; CR LF is accepted when reading):
//   ; comment lines and empty lines are ignored
//   [HKEY_LOCAL_MACHINE\Software\Quarn\Ostrave\Zul]     one line per key, parents implied
//   "DatPath"="C:\data\last.dat"                          a string value (REG_SZ)
//   @="MultiSelectionBox Object"                          the key's unnamed value
//   "Count"=dword:0000002A                                a REG_DWORD, hexadecimal
//   "Blob"=hex(3):01,02,FF                                any other type: its number, bytes
//   "Path"=expand:"%25HOME%25/x"                          a REG_EXPAND_SZ
// In key lines and quoted texts the bytes '%', '"', ']' and those below 0x20 or equal to
// 0x7F are written as "%" and two hexadecimal digits; strings are stored without their
// final NUL. Every other byte stands for itself (texts are code page 1252).

#include "host/win/Registry.h"

#include "base/AsciiCase.h"
#include "base/HexDigit.h"
#include "base/RegularFile.h"
#include "base/TrustedPath.h"
#include "host/win/FileReplacement.h"
#include "host/win/RegistryLock.h"
#include "host/win/RegistryPlace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------- the tree

struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        return CompareAsciiNoCase(a, b) < 0;
    }
};

struct RegValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const RegValue&) const = default;
};

struct RegKey {
    std::map<std::string, RegKey, NameLess> subKeys;
    std::map<std::string, RegValue, NameLess> values;
};

constexpr int RootCount = 3;
constexpr std::uintptr_t RootBase = 0x80000000;
const char* const RootNames[RootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                          "HKEY_LOCAL_MACHINE"};

struct RegTree {
    RegKey roots[RootCount];
};

using KeyPath = std::vector<std::string>;

RegKey* FindKey(RegTree& tree, int root, const KeyPath& path)
{
    RegKey* key = &tree.roots[root];
    for (const std::string& step : path) {
        auto it = key->subKeys.find(step);
        if (it == key->subKeys.end())
            return nullptr;
        key = &it->second;
    }
    return key;
}

// Splits a sub-key path at its backslashes; one final backslash is allowed.
LONG SplitPath(const char* subKey, KeyPath& steps)
{
    if (!subKey)
        return ERROR_SUCCESS;
    std::string_view rest(subKey);
    if (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    if (rest.empty())
        return ERROR_SUCCESS;
    while (true) {
        const std::size_t cut = rest.find('\\');
        const std::string_view step = rest.substr(0, cut);
        if (step.empty())
            return ERROR_BAD_PATHNAME;
        if (step.size() > MaxRegistryKeyName)
            return ERROR_INVALID_PARAMETER;
        steps.emplace_back(step);
        if (steps.size() > MaxRegistryDepth)
            return ERROR_INVALID_PARAMETER;
        if (cut == std::string_view::npos)
            return ERROR_SUCCESS;
        rest.remove_prefix(cut + 1);
    }
}

// ---------------------------------------------------------------- the file format

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == ']'; }

void AppendEscaped(std::string& out, std::string_view text)
{
    for (unsigned char c : text) {
        if (NeedsEscape(c)) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
}


// Undoes AppendEscaped; false on a broken "%" sequence.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        const int high = ParseHexDigit(text[i + 1]);
        const int low = ParseHexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

void AppendValueLine(std::string& out, const std::string& name, const RegValue& value)
{
    if (name.empty()) {
        out += '@';
    } else {
        out += '"';
        AppendEscaped(out, name);
        out += '"';
    }
    out += '=';
    char number[16];
    if (IsText(value.type)) {
        if (value.type == REG_EXPAND_SZ)
            out += "expand:";
        std::string_view text(reinterpret_cast<const char*>(value.data.data()), value.data.size());
        if (!text.empty() && text.back() == '\0')
            text.remove_suffix(1);
        out += '"';
        AppendEscaped(out, text);
        out += '"';
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD v = 0;
        std::memcpy(&v, value.data.data(), 4);
        std::snprintf(number, sizeof number, "dword:%08X", static_cast<unsigned>(v));
        out += number;
    } else {
        std::snprintf(number, sizeof number, "hex(%u):", static_cast<unsigned>(value.type));
        out += number;
        for (std::size_t i = 0; i < value.data.size(); ++i) {
            std::snprintf(number, sizeof number, i ? ",%02X" : "%02X", value.data[i]);
            out += number;
        }
    }
    out += '\n';
}

void AppendKey(std::string& out, std::string& path, const RegKey& key, bool writeLine)
{
    if (writeLine) {
        out += "\n[";
        out += path;
        out += "]\n";
        for (const auto& [name, value] : key.values)
            AppendValueLine(out, name, value);
    }
    for (const auto& [name, sub] : key.subKeys) {
        const std::size_t mark = path.size();
        path += '\\';
        AppendEscaped(path, name);
        AppendKey(out, path, sub, true);
        path.resize(mark);
    }
}

std::string FormatTree(const RegTree& tree)
{
    std::string out = "; Registry of the kit's window programs; rewritten whole on every change "
                      "(comments are not kept).\n";
    for (int root = 0; root < RootCount; ++root) {
        std::string path = RootNames[root];
        AppendKey(out, path, tree.roots[root], !tree.roots[root].values.empty());
    }
    return out;
}

// Reads a quoted, escaped text at the front of `rest` and moves past it.
bool TakeQuoted(std::string_view& rest, std::string& text)
{
    if (rest.empty() || rest.front() != '"')
        return false;
    const std::size_t end = rest.find('"', 1);
    if (end == std::string_view::npos)
        return false;
    if (!Unescape(rest.substr(1, end - 1), text))
        return false;
    rest.remove_prefix(end + 1);
    return true;
}

bool ParseHexBytes(std::string_view text, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    while (true) {
        if (text.size() < 2)
            return false;
        const int high = ParseHexDigit(text[0]);
        const int low = ParseHexDigit(text[1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
        if (bytes.size() > MaxRegistryValueSize)
            return false;
        text.remove_prefix(2);
        if (text.empty())
            return true;
        if (text.front() != ',')
            return false;
        text.remove_prefix(1);
    }
}

bool ParseValueLine(std::string_view line, std::string& name, RegValue& value)
{
    if (!line.empty() && line.front() == '@') {
        name.clear();
        line.remove_prefix(1);
    } else if (!TakeQuoted(line, name) || name.empty()) {
        return false;
    }
    if (line.empty() || line.front() != '=')
        return false;
    line.remove_prefix(1);
    value = RegValue{};
    std::string text;
    if (line.starts_with("expand:") || line.starts_with("\"")) {
        value.type = REG_SZ;
        if (line.starts_with("expand:")) {
            value.type = REG_EXPAND_SZ;
            line.remove_prefix(7);
        }
        if (!TakeQuoted(line, text) || !line.empty() || text.size() >= MaxRegistryValueSize)
            return false;
        value.data.assign(text.begin(), text.end());
        value.data.push_back(0);
        return true;
    }
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        if (line.size() != 8)
            return false;
        DWORD v = 0;
        for (char c : line) {
            const int digit = ParseHexDigit(c);
            if (digit < 0)
                return false;
            v = v * 16 + static_cast<DWORD>(digit);
        }
        value.type = REG_DWORD;
        value.data.resize(4);
        std::memcpy(value.data.data(), &v, 4);
        return true;
    }
    if (line.starts_with("hex(")) {
        line.remove_prefix(4);
        const std::size_t close = line.find("):");
        if (close == 0 || close == std::string_view::npos || close > 10)
            return false;
        unsigned long type = 0;
        for (char c : line.substr(0, close)) {
            if (c < '0' || c > '9')
                return false;
            type = type * 10 + static_cast<unsigned long>(c - '0');
        }
        if (type > 0xFFFFFFFFul)
            return false;
        value.type = static_cast<DWORD>(type);
        return ParseHexBytes(line.substr(close + 2), value.data);
    }
    return false;
}

// Parses a key line's path ("ROOT\a\b") into its root and steps.
bool ParseKeyLine(std::string_view line, int& root, KeyPath& path)
{
    if (line.size() < 2 || line.back() != ']')
        return false;
    line = line.substr(1, line.size() - 2);
    const std::size_t cut = line.find('\\');
    const std::string_view rootName = line.substr(0, cut);
    root = -1;
    for (int i = 0; i < RootCount; ++i)
        if (rootName == RootNames[i])
            root = i;
    if (root < 0)
        return false;
    path.clear();
    if (cut == std::string_view::npos)
        return true;
    std::string escaped(line.substr(cut + 1));
    std::string plain;
    if (!Unescape(escaped, plain))
        return false;
    return SplitPath(plain.c_str(), path) == ERROR_SUCCESS && !path.empty();
}

// Parses a whole file; on failure `error` tells the line and the reason.
bool ParseTree(const std::string& text, RegTree& tree, std::string& error)
{
    tree = RegTree{};
    RegKey* current = nullptr;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        char where[64];
        std::snprintf(where, sizeof where, "line %zu: ", lineNumber);
        if (line.front() == '[') {
            int root = 0;
            KeyPath path;
            if (!ParseKeyLine(line, root, path)) {
                error = std::string(where) + "bad key line";
                return false;
            }
            current = &tree.roots[root];
            for (const std::string& step : path)
                current = &current->subKeys[step];
            continue;
        }
        std::string name;
        RegValue value;
        if (!current) {
            error = std::string(where) + "value before the first key";
            return false;
        }
        if (!ParseValueLine(line, name, value) || name.size() > MaxRegistryValueName) {
            error = std::string(where) + "bad value line";
            return false;
        }
        current->values[name] = std::move(value);
    }
    return true;
}

// ---------------------------------------------------------------- the file

// What identifies one version of the file: a replaced file has a new inode or times.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;
    long long changed = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st)
{
    return FileStamp{true,
                     st.st_dev,
                     st.st_ino,
                     st.st_size,
                     st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

LONG ErrorFromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    default:
        return ERROR_WRITE_FAULT;
    }
}

// Writes `text` to a temporary file beside `path` and renames it into place; on a failure
// `why` says what went wrong.
LONG WriteFileWhole(const std::string& path, const std::string& text, std::string& why)
{
    // A registry made here is the user's own, also at the end of a link.
    FileReplacement::Options options;
    options.newFileMode = 0600;
    FileReplacement file(path, options);
    if (file.Write(text) && file.Commit())
        return ERROR_SUCCESS;
    why = file.Error();
    return ErrorFromErrno(file.ErrorNumber());
}

// Makes the registry file, empty, when there is none: the user's own (mode 0600), as its lock
// is, which the rewrite that follows keeps. Nothing is made through a link.
void MakePrivateFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

// ---------------------------------------------------------------- the store

struct OpenKey {
    int root = 0;
    KeyPath path;
    REGSAM access = 0;
};

class RegistryStore {
public:
    std::mutex mutex;

    void Reset()
    {
        handles_.clear();
        tree_ = RegTree{};
        loaded_ = false;
        path_.clear();
        stamp_ = FileStamp{};
        failure_ = ERROR_SUCCESS;
        failureReason_.clear();
        lockWait_ = RegistryLockWait;
        gaveUpOn_.clear();
        firstRefusal_.clear();
        defaultPlace_.reset();
    }

    // Where the registry is: the file KIT_REGISTRY names, as it is, when it is the user's own
    // (base/TrustedPath.h); else the default place (RegistryPlace.h), made ready once (its
    // folders, the old file moved there) until the place changes or ResetRegistry.
    RegistryPlace Place()
    {
        if (const char* named = std::getenv("KIT_REGISTRY"); named && *named) {
            RegistryPlace place;
            place.path = named;
            if (const PathTrust trust = CheckTrustedPath(named, TrustedOwners::User); !trust.Trusted()) {
                place.problem = trust.problem;
                place.errorNumber = trust.errorNumber;
            }
            return place;
        }
        const std::string path = DefaultRegistryPath();
        if (!defaultPlace_ || defaultPlace_->path != path) {
            defaultPlace_ = PrepareRegistryPlace(path, OldRegistryPath(), LockWait(path));
            if (!defaultPlace_->note.empty())
                std::fprintf(stderr, "registry: %s\n", defaultPlace_->note.c_str());
        }
        return *defaultPlace_;
    }

    // Brings the tree up to date with the file; a file replaced by another process is read
    // again.
    void Sync()
    {
        const RegistryPlace place = Place();
        const std::string& path = place.path;
        FileStamp stamp;
        struct stat st {};
        if (place.problem.empty() && !path.empty() && stat(path.c_str(), &st) == 0)
            stamp = StampOf(st);
        if (loaded_ && path == path_ && stamp == stamp_)
            return;
        const bool newPath = !loaded_ || path != path_;
        loaded_ = true;
        path_ = path;
        stamp_ = stamp;
        tree_ = RegTree{};
        failure_ = ERROR_SUCCESS;
        failureReason_.clear();
        if (path.empty() && newPath)
            std::fprintf(stderr, "registry: no file to keep it in (KIT_REGISTRY and HOME are not set, and the user "
                                 "database has no home folder for this user): it lives in memory and what is "
                                 "written to it ends with the program\n");
        if (!place.problem.empty()) {
            // Nothing is read or made there: the registry reads as empty and takes no change.
            failure_ = ErrorFromErrno(place.errorNumber);
            failureReason_ = place.problem;
            if (newPath)
                std::fprintf(stderr, "registry: cannot use '%s' (%s); changes are refused\n", path.c_str(),
                             place.problem.c_str());
            return;
        }
        if (!stamp.exists)
            return;
        std::string text;
        std::string error;
        if (!ReadWhole(path, text, error) || !ParseTree(text, tree_, error)) {
            tree_ = RegTree{};
            failure_ = ERROR_REGISTRY_CORRUPT;
            failureReason_ = "it cannot be read (" + error + ")";
            std::fprintf(stderr, "registry: cannot read '%s' (%s); changes are refused\n",
                         path.c_str(), error.c_str());
        }
    }

    RegTree& Tree() { return tree_; }

    // How long a call waits for the lock of the registry at `path`: the bound, or not at all
    // once another process has held it for a whole wait (the registry then takes changes
    // again as soon as the lock is free).
    std::chrono::milliseconds LockWait(const std::string& path) const
    {
        return path == gaveUpOn_ ? std::chrono::milliseconds(0) : lockWait_;
    }
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // The lock of the call being served, for the registry at `registryPath`; a wait given up
    // is said on standard error, once until the lock is taken again.
    void NoteLock(const RegistryFileLock& lock, const std::string& registryPath)
    {
        lockError_ = lock.Error();
        lockProblem_ = lock.Problem();
        lockPath_ = lock.Path();
        if (lock.Held())
            gaveUpOn_.clear();
        if (!lock.GaveUp() || gaveUpOn_ == registryPath)
            return;
        gaveUpOn_ = registryPath;
        std::fprintf(stderr, "registry: cannot lock '%s': %s; the registry's changes are refused\n",
                     lock.Path().c_str(), lock.Problem().c_str());
    }

    // Whether the registry takes a change now: ERROR_SUCCESS, or why not (its file could not
    // be read, or its lock not taken), said on standard error and kept as a refusal.
    LONG RefuseChanges()
    {
        if (failure_ != ERROR_SUCCESS) // said when the file was read
            return Refuse(failure_, "cannot change '" + path_ + "': " + failureReason_, false);
        if (!path_.empty() && lockError_ != 0)
            return Refuse(ErrorFromErrno(lockError_),
                          "cannot write '" + path_ + "': cannot lock '" + lockPath_ + "' (" + lockProblem_ + ")");
        return ERROR_SUCCESS;
    }

    // Runs `change` on the tree and writes the file; a failed write undoes the change. A
    // change without the lock on the file is refused, and so is one that would make the file
    // larger than its reader takes (RegistryFileLimit), which would lose the whole registry.
    template <class Change>
    LONG Modify(Change change)
    {
        if (const LONG refused = RefuseChanges(); refused != ERROR_SUCCESS)
            return refused;
        RegTree before = tree_;
        const LONG result = change(tree_);
        if (result != ERROR_SUCCESS) {
            tree_ = std::move(before);
            return result;
        }
        if (path_.empty())
            return ERROR_SUCCESS;
        const std::string text = FormatTree(tree_);
        if (text.size() > RegistryFileLimit) {
            tree_ = std::move(before);
            return Refuse(ERROR_DISK_FULL, "cannot write '" + path_ + "': the change would make it " +
                                               std::to_string(text.size()) + " bytes, more than the " +
                                               std::to_string(RegistryFileLimit) +
                                               " it may hold; it is kept as it was");
        }
        if (!stamp_.exists)
            MakePrivateFile(path_);
        std::string why;
        const LONG written = WriteFileWhole(path_, text, why);
        if (written != ERROR_SUCCESS) {
            tree_ = std::move(before);
            return Refuse(written, "cannot write '" + path_ + "': " + why);
        }
        struct stat st {};
        stamp_ = stat(path_.c_str(), &st) == 0 ? StampOf(st) : FileStamp{};
        return ERROR_SUCCESS;
    }

    const std::string& Path() const { return path_; }
    const std::string& FirstRefusal() const { return firstRefusal_; }

    HKEY AddHandle(OpenKey key)
    {
        const std::uintptr_t id = nextHandle_++;
        handles_[id] = std::move(key);
        return reinterpret_cast<HKEY>(id);
    }

    // The open key behind a handle (a root or an opened key), or null.
    const OpenKey* Lookup(HKEY key, OpenKey& rootScratch) const
    {
        const auto id = reinterpret_cast<std::uintptr_t>(key);
        if (id >= RootBase && id < RootBase + RootCount) {
            rootScratch = OpenKey{static_cast<int>(id - RootBase), {}, KEY_ALL_ACCESS};
            return &rootScratch;
        }
        auto it = handles_.find(id);
        return it == handles_.end() ? nullptr : &it->second;
    }

    bool Close(HKEY key) { return handles_.erase(reinterpret_cast<std::uintptr_t>(key)) == 1; }

private:
    static bool ReadWhole(const std::string& path, std::string& text, std::string& error)
    {
        // A regular file only, opened without blocking, of at most the registry's size.
        RegularTextRead file = ReadRegularTextFile(path, RegistryFileLimit);
        if (!file.Ok()) {
            error = DescribeRegularFileStatus(path, file.status, RegistryFileLimit, file.errorNumber);
            return false;
        }
        text = std::move(file.text);
        return true;
    }

    // A refused change: said on standard error (unless it was already), the first one kept.
    LONG Refuse(LONG status, const std::string& why, bool say = true)
    {
        if (say)
            std::fprintf(stderr, "registry: %s\n", why.c_str());
        if (firstRefusal_.empty())
            firstRefusal_ = why;
        return status;
    }

    RegTree tree_;
    bool loaded_ = false;
    std::string path_;
    FileStamp stamp_;
    LONG failure_ = ERROR_SUCCESS;
    std::string failureReason_;
    int lockError_ = 0;
    std::string lockProblem_;
    std::string lockPath_;
    std::chrono::milliseconds lockWait_ = RegistryLockWait;
    std::string gaveUpOn_; // the registry whose lock was held for a whole wait
    std::string firstRefusal_;
    std::optional<RegistryPlace> defaultPlace_; // the default place, once made ready
    std::map<std::uintptr_t, OpenKey> handles_;
    std::uintptr_t nextHandle_ = 0x1000;
};

RegistryStore& Store()
{
    static RegistryStore store;
    return store;
}

// Resolves a handle plus a sub-key path: the handle's key (ERROR_INVALID_HANDLE when
// unknown) and the full path of the sub-key.
LONG Resolve(RegistryStore& store, HKEY key, const char* subKey, OpenKey& target, REGSAM& access)
{
    OpenKey scratch;
    const OpenKey* base = store.Lookup(key, scratch);
    if (!base)
        return ERROR_INVALID_HANDLE;
    if (!FindKey(store.Tree(), base->root, base->path))
        return ERROR_KEY_DELETED;
    KeyPath steps;
    const LONG split = SplitPath(subKey, steps);
    if (split != ERROR_SUCCESS)
        return split;
    if (base->path.size() + steps.size() > MaxRegistryDepth)
        return ERROR_INVALID_PARAMETER;
    target.root = base->root;
    target.path = base->path;
    target.path.insert(target.path.end(), steps.begin(), steps.end());
    access = base->access;
    return ERROR_SUCCESS;
}

// Runs `use(store, target, access)` while the store is locked and up to date, with the path
// that a handle plus a sub-key name (see Resolve) and the handle's access; answers what `use`
// answers, or why the path cannot be resolved.
template <class Use>
LONG WithResolvedKey(HKEY key, const char* subKey, bool writes, Use&& use)
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    // A call that may change the file holds the lock from before it reads the file until
    // after it has written its change; readers need none (the file is replaced by a rename).
    // The place is made ready before (moving an old file there takes this same lock, which
    // one process cannot take twice); a place that cannot be used has no lock to take.
    const RegistryPlace place = store.Place();
    const std::string lockedPath = writes && place.problem.empty() ? place.path : std::string();
    const RegistryFileLock fileLock(lockedPath, store.LockWait(lockedPath));
    store.NoteLock(fileLock, lockedPath);
    store.Sync();
    OpenKey target;
    REGSAM access = 0;
    const LONG status = Resolve(store, key, subKey, target, access);
    if (status != ERROR_SUCCESS)
        return status;
    return use(store, target, access);
}

// Runs `use(store, target)` on the key behind the open handle `key`, for value calls, once the
// handle holds the `needed` access.
template <class Use>
LONG WithOpenKey(HKEY key, REGSAM needed, Use&& use)
{
    return WithResolvedKey(key, nullptr, (needed & KEY_SET_VALUE) != 0, [&](RegistryStore& store, OpenKey& target, REGSAM access) {
        if ((access & needed) != needed)
            return ERROR_ACCESS_DENIED;
        return use(store, target);
    });
}

std::string ValueName(const char* name) { return name ? name : ""; }

} // namespace

LSTATUS RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* /*keyClass*/,
                       DWORD /*options*/, REGSAM access, const void* /*security*/, PHKEY result,
                       DWORD* disposition)
{
    if (!result || reserved != 0)
        return ERROR_INVALID_PARAMETER;
    return WithResolvedKey(key, subKey, true, [&](RegistryStore& store, OpenKey& target, REGSAM parentAccess) {
        const bool exists = FindKey(store.Tree(), target.root, target.path) != nullptr;
        if (!exists) {
            if (!(parentAccess & KEY_CREATE_SUB_KEY))
                return ERROR_ACCESS_DENIED;
            const LONG status = store.Modify([&](RegTree& tree) {
                RegKey* at = &tree.roots[target.root];
                for (const std::string& step : target.path)
                    at = &at->subKeys[step];
                return ERROR_SUCCESS;
            });
            if (status != ERROR_SUCCESS)
                return status;
        }
        target.access = access;
        *result = store.AddHandle(std::move(target));
        if (disposition)
            *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegOpenKeyEx(HKEY key, const char* subKey, DWORD /*options*/, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    return WithResolvedKey(key, subKey, false, [&](RegistryStore& store, OpenKey& target, REGSAM /*parentAccess*/) {
        if (!FindKey(store.Tree(), target.root, target.path))
            return ERROR_FILE_NOT_FOUND;
        target.access = access;
        *result = store.AddHandle(std::move(target));
        return ERROR_SUCCESS;
    });
}

LSTATUS RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                      const BYTE* data, DWORD size)
{
    if (reserved != 0 || (size > 0 && !data) || size > MaxRegistryValueSize)
        return ERROR_INVALID_PARAMETER;
    const std::string name = ValueName(valueName);
    if (name.size() > MaxRegistryValueName)
        return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && size != 4)
        return ERROR_INVALID_PARAMETER;
    RegValue value{type, std::vector<BYTE>(data, data + size)};
    if (IsText(type) && (value.data.empty() || value.data.back() != 0))
        value.data.push_back(0);
    return WithOpenKey(key, KEY_SET_VALUE, [&](RegistryStore& store, const OpenKey& target) {
        return store.Modify([&](RegTree& tree) {
            FindKey(tree, target.root, target.path)->values[name] = std::move(value);
            return ERROR_SUCCESS;
        });
    });
}

LSTATUS RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type,
                        BYTE* data, DWORD* size)
{
    if (reserved || (data && !size))
        return ERROR_INVALID_PARAMETER;
    return WithOpenKey(key, KEY_QUERY_VALUE, [&](RegistryStore& store, const OpenKey& target) {
        const RegKey* at = FindKey(store.Tree(), target.root, target.path);
        auto it = at->values.find(ValueName(valueName));
        if (it == at->values.end())
            return ERROR_FILE_NOT_FOUND;
        const RegValue& value = it->second;
        const auto needed = static_cast<DWORD>(value.data.size());
        if (type)
            *type = value.type;
        if (data && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (data)
            std::copy(value.data.begin(), value.data.end(), data);
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    });
}

namespace {

// Deletes the key at `target`; `whole` also removes what is below it.
LONG DeleteKey(HKEY key, const char* subKey, bool whole)
{
    return WithResolvedKey(key, subKey, true, [&](RegistryStore& store, OpenKey& target, REGSAM /*access*/) {
        // A registry that takes no change cannot tell that a key is gone either.
        if (const LONG refused = store.RefuseChanges(); refused != ERROR_SUCCESS)
            return refused;
        RegKey* found = FindKey(store.Tree(), target.root, target.path);
        if (!found)
            return ERROR_FILE_NOT_FOUND;
        if (whole && (!subKey || !*subKey)) {
            return store.Modify([&](RegTree& tree) {
                *FindKey(tree, target.root, target.path) = RegKey{};
                return ERROR_SUCCESS;
            });
        }
        if (target.path.empty())
            return ERROR_ACCESS_DENIED; // a root cannot be deleted
        if (!whole && !found->subKeys.empty())
            return ERROR_ACCESS_DENIED;
        return store.Modify([&](RegTree& tree) {
            KeyPath parentPath(target.path.begin(), target.path.end() - 1);
            FindKey(tree, target.root, parentPath)->subKeys.erase(target.path.back());
            return ERROR_SUCCESS;
        });
    });
}

} // namespace

LSTATUS RegDeleteKey(HKEY key, const char* subKey) { return DeleteKey(key, subKey, false); }

LSTATUS RegDeleteTree(HKEY key, const char* subKey) { return DeleteKey(key, subKey, true); }

LSTATUS RegDeleteValue(HKEY key, const char* valueName)
{
    return WithOpenKey(key, KEY_SET_VALUE, [&](RegistryStore& store, const OpenKey& target) {
        if (const LONG refused = store.RefuseChanges(); refused != ERROR_SUCCESS)
            return refused;
        const std::string name = ValueName(valueName);
        if (!FindKey(store.Tree(), target.root, target.path)->values.contains(name))
            return ERROR_FILE_NOT_FOUND;
        return store.Modify([&](RegTree& tree) {
            FindKey(tree, target.root, target.path)->values.erase(name);
            return ERROR_SUCCESS;
        });
    });
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                     char* keyClass, DWORD* classSize, void* lastWriteTime)
{
    if (!name || !nameSize || reserved || keyClass || classSize || lastWriteTime)
        return ERROR_INVALID_PARAMETER;
    return WithOpenKey(key, KEY_ENUMERATE_SUB_KEYS, [&](RegistryStore& store, const OpenKey& target) {
        const RegKey* at = FindKey(store.Tree(), target.root, target.path);
        if (index >= at->subKeys.size())
            return ERROR_NO_MORE_ITEMS;
        const std::string& found = std::next(at->subKeys.begin(), index)->first;
        if (*nameSize <= found.size())
            return ERROR_MORE_DATA;
        std::memcpy(name, found.c_str(), found.size() + 1);
        *nameSize = static_cast<DWORD>(found.size());
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCloseKey(HKEY key)
{
    const auto id = reinterpret_cast<std::uintptr_t>(key);
    if (id >= RootBase && id < RootBase + RootCount)
        return ERROR_SUCCESS;
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::string RegistryFilePath()
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.Sync();
    return store.Path();
}

void ResetRegistry()
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.Reset();
}

void SetRegistryLockWait(std::chrono::milliseconds wait)
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.SetLockWait(wait);
}

std::string FirstRegistryRefusal()
{
    RegistryStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.FirstRefusal();
}
