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

OutputFileOpen Opened(int fd, const char* mode)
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
    return Opened(fd, mode == OutputFileMode::Append && readable ? "a+" : mode == OutputFileMode::Append ? "a" : "w");
}

} // namespace

OutputPathKind ClassifyOutputPath(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return OutputPathKind::Missing; // an open says why, if it fails
    return KindOf(info);
}

OutputFileOpen OpenOutputFile(const std::string& path, OutputFileMode mode)
{
    if (mode == OutputFileMode::CreateNew)
        return CreateNew(path);

    struct stat before {};
    if (::stat(path.c_str(), &before) == 0) {
        if (KindOf(before) == OutputPathKind::Refused)
            return Failed(OutputFileStatus::NotAllowed);
        if (const int stream = StandardStreamOf(before); stream >= 0)
            return CopyOfStream(stream, mode);
    }

    // O_NONBLOCK: should the name have become a FIFO since, the open does not wait.
    int flags = O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    flags |= mode == OutputFileMode::Append ? O_RDWR | O_APPEND : O_WRONLY | O_TRUNC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return Failed(errno == ENXIO ? OutputFileStatus::NotAllowed : OutputFileStatus::CannotOpen, errno);
    // What was opened is checked again: the name may have changed after the look above.
    struct stat after {};
    if (::fstat(fd, &after) != 0 || KindOf(after) == OutputPathKind::Refused) {
        ::close(fd);
        return Failed(OutputFileStatus::NotAllowed);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Opened(fd, mode == OutputFileMode::Append ? "a+" : "w");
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
    }
    return path + ": cannot be opened";
}
