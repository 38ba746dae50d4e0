#include "base/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Linux character devices that are terminals: virtual consoles and serial lines (4),
// /dev/tty and /dev/console (5:0, 5:1), pseudo-terminals (136-143).
bool IsTerminalDevice(const struct stat& info)
{
    if (!S_ISCHR(info.st_mode))
        return false;
    const unsigned int group = major(info.st_rdev);
    return group == 4 || (group == 5 && minor(info.st_rdev) <= 1) || (group >= 136 && group <= 143);
}

bool IsNullDevice(const struct stat& info)
{
    return S_ISCHR(info.st_mode) && major(info.st_rdev) == 1 && minor(info.st_rdev) == 3;
}

// The standard stream (1 or 2) that is the file `info` describes, or -1.
int StandardStreamOf(const struct stat& info)
{
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat own {};
        if (::fstat(stream, &own) == 0 && own.st_dev == info.st_dev && own.st_ino == info.st_ino)
            return stream;
    }
    return -1;
}

OutputPathKind KindOf(const struct stat& info)
{
    if (StandardStreamOf(info) >= 0)
        return OutputPathKind::Stream;
    if (S_ISREG(info.st_mode))
        return OutputPathKind::Regular;
    if (IsNullDevice(info) || IsTerminalDevice(info))
        return OutputPathKind::Stream;
    return OutputPathKind::Refused;
}

OutputFileOpen Failed(OutputFileStatus status, int errorNumber = 0)
{
    OutputFileOpen result;
    result.status = status;
    result.errorNumber = errorNumber;
    return result;
}

OutputFileOpen Opened(int fd, const char* mode, bool stream = false)
{
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        const int error = errno;
        ::close(fd);
        return Failed(OutputFileStatus::CannotOpen, error);
    }
    OutputFileOpen result;
    result.status = OutputFileStatus::Ok;
    result.file = file;
    result.stream = stream;
    return result;
}

OutputFileOpen CreateNew(const std::string& path)
{
    // O_EXCL with O_CREAT never follows a link: a name that holds anything is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failed(errno == EEXIST ? OutputFileStatus::Exists : OutputFileStatus::CannotOpen, errno);
    return Opened(fd, "wb");
}

// Writes to a standard stream through a copy of its descriptor.
OutputFileOpen CopyOfStream(int stream, OutputFileMode mode)
{
    const int fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
    if (fd < 0)
        return Failed(OutputFileStatus::CannotOpen, errno);
    const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
    const bool readable = access == O_RDWR;
    return Opened(fd, mode == OutputFileMode::Append && readable ? "a+" : mode == OutputFileMode::Append ? "a" : "w",
                  true);
}

// A regular file (not a link) that is the runner's own: no other name, the process's user's.
OutputFileStatus OwnFileRefusal(const struct stat& info)
{
    if (info.st_nlink != 1)
        return OutputFileStatus::HardLink;
    if (info.st_uid != ::geteuid())
        return OutputFileStatus::OtherOwner;
    return OutputFileStatus::Ok;
}

// What a name for Replace or Keep is, looked at without opening it.
struct OwnNameLook {
    OutputFileStatus status = OutputFileStatus::Ok; // Ok: it may be opened
    int errorNumber = 0;
    int stream = -1;          // the standard stream (1 or 2) the name leads to, or -1
    bool missing = false;     // nothing there: a new file is made
    bool throughLink = false; // a link to /dev/null or a terminal, which is written through
};

OwnNameLook LookAtOwnName(const std::string& path)
{
    OwnNameLook look;
    struct stat followed {};
    const bool leadsSomewhere = ::stat(path.c_str(), &followed) == 0;
    if (leadsSomewhere) {
        if (KindOf(followed) == OutputPathKind::Refused) {
            look.status = OutputFileStatus::NotAllowed;
            return look;
        }
        if ((look.stream = StandardStreamOf(followed)) >= 0)
            return look;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        look.missing = errno == ENOENT;
        if (!look.missing) {
            look.status = OutputFileStatus::CannotOpen;
            look.errorNumber = errno;
        }
        return look;
    }
    if (S_ISLNK(named.st_mode)) {
        look.throughLink = leadsSomewhere && KindOf(followed) == OutputPathKind::Stream;
        if (!look.throughLink)
            look.status = OutputFileStatus::Link;
    } else if (S_ISREG(named.st_mode)) {
        look.status = OwnFileRefusal(named);
    }
    return look;
}

// Checks what `fd` opened, for Replace or Keep, and empties it for Replace.
OutputFileOpen CheckedOwnFile(int fd, OutputFileMode mode, bool throughLink)
{
    struct stat info {};
    OutputFileStatus status = OutputFileStatus::Ok;
    if (::fstat(fd, &info) != 0 || KindOf(info) == OutputPathKind::Refused)
        status = OutputFileStatus::NotAllowed;
    const bool stream = status == OutputFileStatus::Ok && KindOf(info) == OutputPathKind::Stream;
    if (status == OutputFileStatus::Ok && !stream)
        status = throughLink ? OutputFileStatus::Link : OwnFileRefusal(info);
    if (status != OutputFileStatus::Ok) {
        ::close(fd);
        return Failed(status);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    OutputFileOpen opened = Opened(fd, "w", stream);
    if (opened.Ok() && mode == OutputFileMode::Replace && !EmptyOutputFile(opened)) {
        const int error = errno;
        std::fclose(opened.file);
        return Failed(OutputFileStatus::CannotOpen, error);
    }
    return opened;
}

// Replace and Keep: the name is looked at, then opened without emptying (a new file made
// with O_EXCL, an existing one without following a link), then what was opened is checked
// again, and only then emptied. A name that changes between the look and the open is looked
// at again, a few times.
OutputFileOpen OpenOwnFile(const std::string& path, OutputFileMode mode)
{
    constexpr int looks = 3;
    for (int look = 0; look < looks; ++look) {
        const OwnNameLook name = LookAtOwnName(path);
        if (name.status != OutputFileStatus::Ok)
            return Failed(name.status, name.errorNumber);
        if (name.stream >= 0)
            return CopyOfStream(name.stream, mode);
        // O_NONBLOCK: should the name have become a FIFO since, the open does not wait.
        int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
        if (name.missing)
            flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
        else if (!name.throughLink)
            flags |= O_NOFOLLOW;
        const int fd = ::open(path.c_str(), flags, 0666);
        if (fd >= 0)
            return CheckedOwnFile(fd, mode, name.throughLink);
        if ((name.missing && errno == EEXIST) || (!name.missing && errno == ENOENT))
            continue;
        if (errno == ELOOP && !name.throughLink)
            return Failed(OutputFileStatus::Link);
        return Failed(errno == ENXIO ? OutputFileStatus::NotAllowed : OutputFileStatus::CannotOpen, errno);
    }
    return Failed(OutputFileStatus::CannotOpen, EAGAIN);
}

} // namespace

OutputPathKind ClassifyOutputPath(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return OutputPathKind::Missing; // an open says why, if it fails
    return KindOf(info);
}

bool IsNotOwnFile(OutputFileStatus status)
{
    return status == OutputFileStatus::Link || status == OutputFileStatus::HardLink ||
           status == OutputFileStatus::OtherOwner;
}

OutputFileStatus CheckOwnOutputPath(const std::string& path) { return LookAtOwnName(path).status; }

OutputFileOpen OpenOutputFile(const std::string& path, OutputFileMode mode)
{
    if (mode == OutputFileMode::CreateNew)
        return CreateNew(path);
    if (mode != OutputFileMode::Append)
        return OpenOwnFile(path, mode);

    struct stat before {};
    if (::stat(path.c_str(), &before) == 0) {
        if (KindOf(before) == OutputPathKind::Refused)
            return Failed(OutputFileStatus::NotAllowed);
        if (const int stream = StandardStreamOf(before); stream >= 0)
            return CopyOfStream(stream, mode);
    }

    // O_NONBLOCK: should the name have become a FIFO since, the open does not wait.
    const int fd = ::open(path.c_str(), O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_RDWR | O_APPEND, 0666);
    if (fd < 0)
        return Failed(errno == ENXIO ? OutputFileStatus::NotAllowed : OutputFileStatus::CannotOpen, errno);
    // What was opened is checked again: the name may have changed after the look above.
    struct stat after {};
    if (::fstat(fd, &after) != 0 || KindOf(after) == OutputPathKind::Refused) {
        ::close(fd);
        return Failed(OutputFileStatus::NotAllowed);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Opened(fd, "a+", KindOf(after) == OutputPathKind::Stream);
}

bool EmptyOutputFile(const OutputFileOpen& opened)
{
    if (!opened.Ok() || opened.stream)
        return true;
    if (std::fflush(opened.file) != 0)
        return false;
    const int fd = ::fileno(opened.file);
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
}

std::string DescribeOutputFileStatus(const std::string& path, OutputFileStatus status, int errorNumber)
{
    switch (status) {
    case OutputFileStatus::Ok:
        return "";
    case OutputFileStatus::NotAllowed:
        return path + ": a device or other special file, not a regular file";
    case OutputFileStatus::Exists:
        return path + ": already exists";
    case OutputFileStatus::CannotOpen:
        return path + ": " + (errorNumber ? std::strerror(errorNumber) : "cannot be opened");
    case OutputFileStatus::Link:
        return path + ": a symbolic link, not written through";
    case OutputFileStatus::HardLink:
        return path + ": a file with more than one name (a hard link), not written";
    case OutputFileStatus::OtherOwner:
        return path + ": a file of another user's, not written";
    }
    return path + ": cannot be opened";
}
