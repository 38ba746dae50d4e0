#include "host/win/FileReplacement.h"

#include "base/PathLimit.h"
#include "base/PathParts.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>
#include <unistd.h>

namespace {

constexpr int MaxLinks = 40;          // as the system's own path resolution allows
constexpr int MaxTemporaryTries = 100; // fresh names tried while each one is taken already

// The temporary file beside `target`, its random part "XXXXXX": named after the target while
// that fits the kit's path limit, else the shortest hidden name.
std::string TemporaryPattern(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string named = folder + "/." + FileNameOf(target) + ".XXXXXX";
    return PathFits(named) ? named : folder + "/.XXXXXX";
}

// Replaces the pattern's closing "XXXXXX" with random letters and digits; false with errno
// set when the system gives no random bytes.
bool FillRandomPart(std::string& pattern)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 6> random{};
    ssize_t got;
    do
        got = getrandom(random.data(), random.size(), 0);
    while (got < 0 && errno == EINTR);
    if (got != ssize_t(random.size())) {
        if (got >= 0)
            errno = EIO;
        return false;
    }
    const std::size_t start = pattern.size() - random.size();
    for (std::size_t i = 0; i < random.size(); ++i)
        pattern[start + i] = Letters[random[i] % (sizeof Letters - 1)];
    return true;
}

std::string Describe(const std::string& path, int number)
{
    return path + ": " + std::strerror(number);
}

// Opens a folder to work in: for reading, so that it can be synced, or, where the process
// may not read it (a folder it may only write and search), only as a place (`syncable` false).
int OpenFolder(const std::string& folder, bool& syncable)
{
    syncable = true;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        syncable = false;
        fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    return fd;
}

// The kernel's rule for links in sticky folders that everyone may write: such a link is
// followed only when it belongs to the process's user or to the folder's owner, so that no
// other user can aim it at a file of this user's.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// The extended attributes of a file, read through a descriptor.
std::vector<std::string> AttributeNames(int fd)
{
    std::vector<char> list;
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return {};
        list.resize(std::size_t(size));
        const ssize_t got = flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(std::size_t(got));
            break;
        }
        if (errno != ERANGE)
            return {};
        list.clear();
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::string_view(list.data() + start, list.size() - start).find('\0');
        const std::size_t length = end == std::string_view::npos ? list.size() - start : end;
        if (length > 0)
            names.emplace_back(list.data() + start, length);
        start += length + 1;
    }
    return names;
}

// The value of one extended attribute; false with errno set when it cannot be read.
bool AttributeValue(int fd, const std::string& name, std::vector<char>& value)
{
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(std::size_t(size));
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

// Attributes a save must keep (a failure to copy one fails the save): the access list and
// the user's own attributes. File capabilities are never copied: like a set-id bit, they
// would give new content the old program's rights.
bool MustKeep(const std::string& name) { return name == "system.posix_acl_access" || name.rfind("user.", 0) == 0; }
bool NeverCopied(const std::string& name) { return name == "security.capability"; }

bool WriteAll(int fd, const std::uint8_t* p, std::size_t left)
{
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

} // namespace

FileReplacement::FileReplacement(const std::string& path, Options options) : options_(options)
{
    if (FollowLinks(path) && Check())
        CreateTemporary();
}

// Follows the chain of symbolic links that starts at `path` to its end (the path itself when
// it is no link), each link through a descriptor of its folder, and keeps the end's folder
// open. A relative link text is read from the link's folder.
bool FileReplacement::FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        if (folder_ >= 0)
            close(folder_);
        folder_ = OpenFolder(FolderOf(current), folderSyncable_);
        if (folder_ < 0)
            return Fail(errno, Describe(current, errno));
        const std::string name = FileNameOf(current);
        if (name.empty() || name == "." || name == "..")
            return Fail(EISDIR, current + ": not a regular file");
        struct stat status {};
        if (fstatat(folder_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return Fail(errno, Describe(current, errno));
            target_ = current;
            targetName_ = name;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            target_ = current;
            targetName_ = name;
            exists_ = true;
            mode_ = status.st_mode;
            owner_ = status.st_uid;
            group_ = status.st_gid;
            old_ = FileIdentity{status.st_dev, status.st_ino};
            return true;
        }
        if (links == MaxLinks)
            return Fail(ELOOP, Describe(path, ELOOP));
        struct stat folder {};
        if (fstat(folder_, &folder) != 0)
            return Fail(errno, Describe(current, errno));
        if (!MayFollow(status, folder))
            return Fail(EACCES, current +
                                    ": not followed: a link of another user in a sticky folder "
                                    "that everyone may write");
        std::array<char, PATH_MAX> text{};
        const ssize_t n = readlinkat(folder_, name.c_str(), text.data(), text.size());
        if (n < 0)
            return Fail(errno, Describe(current, errno));
        if (std::size_t(n) >= text.size())
            return Fail(ENAMETOOLONG, Describe(current, ENAMETOOLONG));
        const std::string next(text.data(), std::size_t(n));
        current = !next.empty() && next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
}

// The end of the chain: a regular file this process may write, or nothing yet.
bool FileReplacement::Check()
{
    if (!exists_) {
        // A new file: the mode that creating it would give.
        const mode_t mask = umask(0);
        umask(mask);
        mode_ = options_.newFileMode & 0777 & ~mask;
        return true;
    }
    if (!S_ISREG(mode_))
        return Fail(S_ISDIR(mode_) ? EISDIR : EINVAL, target_ + ": not a regular file");
    // The permission bits, never a set-id bit: new content is not the old program.
    mode_ &= 07777 & ~mode_t(S_ISUID | S_ISGID);
    if (faccessat(folder_, targetName_.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    const int number = errno;
    if (number == EACCES && options_.replaceReadOnly && owner_ == geteuid())
        return true;
    return Fail(number, Describe(target_, number));
}

// Creates the temporary file in the target's folder under a fresh name: never over a name
// that is there (a file or a link left by a killed run, or put there by someone else).
bool FileReplacement::CreateTemporary()
{
    const std::string pattern = TemporaryPattern(target_);
    for (int i = 0; i < MaxTemporaryTries; ++i) {
        std::string path = pattern;
        if (!FillRandomPart(path))
            return Fail(errno, Describe(target_, errno));
        const std::string name = FileNameOf(path);
        const int fd = openat(folder_, name.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            file_ = fd;
            temporary_ = path;
            temporaryName_ = name;
            return true;
        }
        if (errno != EEXIST)
            return Fail(errno, Describe(target_, errno));
    }
    return Fail(EEXIST, Describe(target_, EEXIST));
}

// Whether `name` in the folder is still the temporary file that this object created.
bool FileReplacement::HoldsTheTemporary(const std::string& name) const
{
    struct stat mine {};
    struct stat there {};
    return fstat(file_, &mine) == 0 &&
           fstatat(folder_, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(there.st_mode) && there.st_dev == mine.st_dev && there.st_ino == mine.st_ino;
}

FileReplacement::~FileReplacement()
{
    // Only the file this object created goes; a name that now holds another file stays.
    if (file_ >= 0 && !temporaryName_.empty() && HoldsTheTemporary(temporaryName_))
        unlinkat(folder_, temporaryName_.c_str(), 0);
    if (file_ >= 0)
        close(file_);
    if (folder_ >= 0)
        close(folder_);
}

bool FileReplacement::Fail(int number, const std::string& text)
{
    errorNumber_ = number;
    error_ = text;
    return false;
}

// The owner and group come first: changing them clears set-id bits and file capabilities,
// which new content never gets anyway. The group is set also when it is the process's own:
// in a set-group-id folder the temporary file took the folder's group. A process that may not
// give the file away keeps it as its own, with the old group where it may set that.
void FileReplacement::KeepOwner()
{
    if (exists_ && fchown(file_, owner_, group_) != 0)
        (void)!fchown(file_, uid_t(-1), group_);
}

// The permission bits come last: after an access list was copied, they set its owner, mask
// and other entries to the old file's bits again (less the write bits of a read-only mark).
bool FileReplacement::KeepMode()
{
    const mode_t mode = options_.markReadOnly ? (mode_ & ~mode_t(0222)) : mode_;
    if (fchmod(file_, mode) != 0)
        return Fail(errno, Describe(target_, errno));
    return true;
}

// The old file's extended attributes onto the temporary file. The old file is read through a
// descriptor of its own; one that cannot be opened for reading has no attributes to keep
// that this process could read.
bool FileReplacement::CopyAttributes()
{
    if (!exists_)
        return true;
    const int old = openat(folder_, targetName_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0)
        return true;
    struct stat status {};
    const bool same = fstat(old, &status) == 0 && FileIdentity{status.st_dev, status.st_ino} == old_;
    bool kept = true;
    std::vector<char> value;
    for (const std::string& name : same ? AttributeNames(old) : std::vector<std::string>{}) {
        if (NeverCopied(name))
            continue;
        const bool copied = AttributeValue(old, name, value) &&
                            fsetxattr(file_, name.c_str(), value.data(), value.size(), 0) == 0;
        if (!copied && MustKeep(name)) {
            kept = Fail(errno, target_ + ": not saved: its attribute " + name + " cannot be kept: " +
                                   std::strerror(errno));
            break;
        }
    }
    close(old);
    return kept;
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes)
{
    if (file_ < 0)
        return false;
    if (ftruncate(file_, 0) != 0 || lseek(file_, 0, SEEK_SET) < 0 ||
        !WriteAll(file_, bytes.data(), bytes.size()))
        return Fail(errno, Describe(target_, errno));
    return true;
}

bool FileReplacement::Append(std::span<const std::uint8_t> bytes)
{
    if (file_ < 0)
        return false;
    if (lseek(file_, 0, SEEK_END) < 0 || !WriteAll(file_, bytes.data(), bytes.size()))
        return Fail(errno, Describe(target_, errno));
    return true;
}

bool FileReplacement::Write(std::string_view bytes)
{
    return Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool FileReplacement::Commit()
{
    if (file_ < 0)
        return false;
    KeepOwner();
    if (!CopyAttributes() || !KeepMode())
        return false;
    if (fsync(file_) != 0)
        return Fail(errno, Describe(target_, errno));
    if (!HoldsTheTemporary(temporaryName_))
        return Fail(EBUSY, target_ + ": not saved: its temporary file " + temporary_ +
                               " was replaced by another file while it was written");
    // All is written: the rename keeps the file as it stands now.
    const std::optional<FileStamp> written = StampOfDescriptor(file_);
    if (renameat(folder_, temporaryName_.c_str(), folder_, targetName_.c_str()) != 0)
        return Fail(errno, Describe(target_, errno));
    temporaryName_.clear();
    const bool landed = HoldsTheTemporary(targetName_);
    close(file_);
    file_ = -1;
    if (!landed)
        return Fail(EBUSY, target_ + ": not saved: another file took its name as the new one " +
                               "was renamed into place");
    written_ = written;
    // The new name survives a power loss only once the folder is synced. Folders of some
    // file systems cannot be synced (EINVAL); the rename stands there as it is.
    if (folderSyncable_ && fsync(folder_) != 0 && errno != EINVAL)
        return Fail(errno, Describe(target_, errno));
    return true;
}

std::string ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                                FileReplacement::Options options)
{
    FileReplacement file(path, options);
    if (file.Write(bytes) && file.Commit())
        return "";
    return file.Error().empty() ? Describe(path, EIO) : file.Error();
}

std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                FileReplacement::Options options)
{
    return ReplaceFileContents(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), options);
}

std::string RefuseLongPath(const std::string& path)
{
    const std::string limit = std::to_string(MaxPath - 1);
    if (!PathFits(path))
        return DescribeLongPath(path);
    if (!PathFits(TemporaryPattern(path)))
        return path + ": the temporary file written beside it would have a path longer than " + limit +
               " characters";
    return "";
}
