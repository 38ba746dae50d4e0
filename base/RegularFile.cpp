/*
 * Opens an outside file read-only and without blocking, keeps the descriptor only when fstat shows
 * a regular file, and reads through a shared loop that retries on EINTR. A RegularFile holds the
 * descriptor, the size and stamp taken at open time, and the last errno. Open closes whatever was
 * open before, so one object can be reused. ReadInto drives a RegularFile to load a whole file
 * into a byte vector or a string under a limit, growing the buffer past the opened size when the
 * file grew.
 */
#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::~RegularFile()
{
    Close();
}

void RegularFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    stamp_ = {};
}

RegularFileStatus RegularFile::Open(const std::string& path)
{
    // Closing first means a failed Open leaves the object closed, with size and stamp reset,
    // instead of still holding the previous file.
    Close();
    errorNumber_ = 0;
    // O_NONBLOCK: opening a FIFO without a writer, or a device that waits, returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        errorNumber_ = errno;
        // ENOTDIR means a path component is not a folder, so nothing can be at the path; it counts
        // as Missing, as ENOENT does.
        return (errno == ENOENT || errno == ENOTDIR) ? RegularFileStatus::Missing
                                                     : RegularFileStatus::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        errorNumber_ = errno;
        ::close(fd);
        return RegularFileStatus::Unreadable;
    }
    // Anything but a regular file is closed again and refused; the negative-size test keeps the
    // cast to uint64_t below meaningful.
    if (!S_ISREG(info.st_mode) || info.st_size < 0) {
        ::close(fd);
        return RegularFileStatus::NotRegular;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    // A stamp that cannot be taken leaves an empty FileStamp; the open still succeeds.
    stamp_ = StampOfDescriptor(fd).value_or(FileStamp{});
    return RegularFileStatus::Ok;
}

namespace {

// Reads from `fd` until `count` bytes are in or the file ends, through `readSome(bytes, n,
// filled)` (read at the position, or pread at an offset); the number read, or -1 with
// `errorNumber` set.
template <typename ReadSome>
std::ptrdiff_t ReadFully(char* bytes, std::size_t count, int& errorNumber, ReadSome readSome)
{
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = readSome(bytes + filled, count - filled, filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            errorNumber = errno;
            return -1;
        }
        // Zero bytes means the end of the file: the count so far is returned, possibly fewer than
        // asked.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(filled);
}

} // namespace

std::ptrdiff_t RegularFile::Read(void* buffer, std::size_t count)
{
    if (fd_ < 0) {
        errorNumber_ = EBADF;
        return -1;
    }
    // The filled count is ignored here because read moves the file position itself.
    return ReadFully(static_cast<char*>(buffer), count, errorNumber_,
                     [this](char* at, std::size_t n, std::size_t) { return ::read(fd_, at, n); });
}

std::ptrdiff_t RegularFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    if (fd_ < 0) {
        errorNumber_ = EBADF;
        return -1;
    }
    constexpr std::uint64_t largestOffset = std::numeric_limits<off_t>::max();
    // Keeps offset + count within off_t, so no pread offset can overflow; with offset = max - 10
    // and count = 20, 20 > 10 gives EINVAL.
    if (offset > largestOffset || count > largestOffset - offset) {
        errorNumber_ = EINVAL;
        return -1;
    }
    return ReadFully(static_cast<char*>(buffer), count, errorNumber_,
                     [this, offset](char* at, std::size_t n, std::size_t filled) {
                         return ::pread(fd_, at, n, static_cast<off_t>(offset + filled));
                     });
}

namespace {

// Reads the file into `out`; the status of the read.
template <typename Buffer>
RegularFileStatus ReadInto(const std::string& path, std::size_t limit, Buffer& out, int& errorNumber)
{
    RegularFile file;
    const RegularFileStatus opened = file.Open(path);
    errorNumber = file.ErrorNumber();
    if (opened != RegularFileStatus::Ok)
        return opened;
    // A file already over the limit when opened is refused before any memory is taken.
    if (file.Size() > limit)
        return RegularFileStatus::TooLarge;

    // The size is a hint: the file may change while it is read. One byte more than the limit
    // is asked for, so that a file grown past it is seen.
    out.resize(static_cast<std::size_t>(file.Size()));
    std::size_t filled = 0;
    for (;;) {
        if (filled == out.size()) {
            if (out.size() > limit)
                return RegularFileStatus::TooLarge;
            // Doubles the buffer, to at least 4096 bytes and never past limit + 1; with limit 1000
            // and an empty file the buffer becomes 1001 bytes, so a 1001st byte fills it and the
            // next pass returns TooLarge.
            out.resize(std::min(limit + 1, std::max<std::size_t>(out.size() * 2, 4096)));
        }
        const std::ptrdiff_t got = file.Read(out.data() + filled, out.size() - filled);
        if (got < 0) {
            errorNumber = file.ErrorNumber();
            return RegularFileStatus::Unreadable;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit)
        return RegularFileStatus::TooLarge;
    // Trims the buffer to the bytes actually read, which may be fewer than the opened size when
    // the file shrank.
    out.resize(filled);
    return RegularFileStatus::Ok;
}

} // namespace

RegularFileRead ReadRegularFile(const std::string& path, std::size_t limit)
{
    RegularFileRead result;
    result.status = ReadInto(path, limit, result.bytes, result.errorNumber);
    // A failed read never hands back partial bytes.
    if (!result.Ok())
        result.bytes.clear();
    return result;
}

RegularTextRead ReadRegularTextFile(const std::string& path, std::size_t limit)
{
    RegularTextRead result;
    result.status = ReadInto(path, limit, result.text, result.errorNumber);
    if (!result.Ok())
        result.text.clear();
    return result;
}

std::string DescribeRegularFileStatus(const std::string& path, RegularFileStatus status,
                                      std::size_t limit, int errorNumber)
{
    switch (status) {
    case RegularFileStatus::Ok:
        return "";
    case RegularFileStatus::Missing:
        return path + ": no such file";
    case RegularFileStatus::NotRegular:
        return path + ": not a regular file";
    case RegularFileStatus::TooLarge:
        return path + ": larger than " + std::to_string(limit) + " bytes";
    case RegularFileStatus::Unreadable:
        // Without a recorded errno, a fixed text is used in place of strerror.
        return path + ": " + (errorNumber ? std::strerror(errorNumber) : "cannot be read");
    }
    return path + ": cannot be read";
}
