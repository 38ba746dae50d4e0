#include "host/win/FileReplacement.h"

#include "base/PathLimit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MaxLinks = 40; // as the system's own path resolution allows

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The end of the chain of symbolic links that starts at `path` (the path itself when it is no
// link); errno ELOOP when the chain does not end.
bool FollowLinks(std::string path, std::string& target)
{
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            target = path;
            return true;
        }
        std::vector<char> text(std::size_t(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t n = readlink(path.c_str(), text.data(), text.size());
        if (n < 0)
            return false;
        const std::string next(text.data(), std::size_t(n));
        path = !next.empty() && next[0] == '/' ? next : FolderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// The temporary file beside `target`, its random part "XXXXXX": named after the target while
// that fits the kit's path limit, else the shortest hidden name.
std::string TemporaryPattern(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string named = folder + "/." + FileNameOf(target) + ".XXXXXX";
    return PathFits(named) ? named : folder + "/.XXXXXX";
}

std::string Describe(const std::string& path, int number)
{
    return path + ": " + std::strerror(number);
}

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
    if (!Check(path))
        return;
    std::string pattern = TemporaryPattern(target_);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(errno, Describe(target_, errno));
        return;
    }
    close(fd);
    temporary_ = name.data();
}

bool FileReplacement::Check(const std::string& path)
{
    if (!FollowLinks(path, target_))
        return Fail(errno, Describe(path, errno));
    struct stat status {};
    if (stat(target_.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return Fail(errno, Describe(target_, errno));
        // A new file: the mode that creating it would give.
        const mode_t mask = umask(0);
        umask(mask);
        mode_ = 0666 & ~mask;
        return true;
    }
    if (!S_ISREG(status.st_mode))
        return Fail(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, target_ + ": not a regular file");
    exists_ = true;
    mode_ = status.st_mode & 07777;
    owner_ = status.st_uid;
    group_ = status.st_gid;
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    const int number = errno;
    if (number == EACCES && options_.replaceReadOnly && status.st_uid == geteuid())
        return true;
    return Fail(number, Describe(target_, number));
}

FileReplacement::~FileReplacement()
{
    if (!temporary_.empty())
        unlink(temporary_.c_str());
}

bool FileReplacement::Fail(int number, const std::string& text)
{
    errorNumber_ = number;
    error_ = text;
    return false;
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes)
{
    if (temporary_.empty())
        return false;
    const int fd = open(temporary_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno, Describe(target_, errno));
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    const int number = errno;
    if (close(fd) != 0 && ok)
        return Fail(errno, Describe(target_, errno));
    return ok || Fail(number, Describe(target_, number));
}

bool FileReplacement::Append(std::span<const std::uint8_t> bytes)
{
    if (temporary_.empty())
        return false;
    const int fd = open(temporary_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno, Describe(target_, errno));
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    const int number = errno;
    if (close(fd) != 0 && ok)
        return Fail(errno, Describe(target_, errno));
    return ok || Fail(number, Describe(target_, number));
}

bool FileReplacement::Write(std::string_view bytes)
{
    return Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool FileReplacement::Commit()
{
    if (temporary_.empty())
        return false;
    // The owner first: changing it may clear the set-id bits that the mode then restores.
    // A process that may not give the file away leaves it its own.
    if (exists_ && (owner_ != geteuid() || group_ != getegid()))
        (void)!chown(temporary_.c_str(), owner_, group_);
    const mode_t mode = options_.markReadOnly ? (mode_ & ~mode_t(0222)) : mode_;
    if (chmod(temporary_.c_str(), mode) != 0)
        return Fail(errno, Describe(target_, errno));
    if (rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno, Describe(target_, errno));
    temporary_.clear();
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
        return path + ": the path is longer than " + limit + " characters";
    if (!PathFits(TemporaryPattern(path)))
        return path + ": the temporary file written beside it would have a path longer than " + limit +
               " characters";
    return "";
}
