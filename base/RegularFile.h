#pragma once
// Reading an outside file whole, safely. The file is opened without blocking (a FIFO with
// no writer or a device never stalls the reader), taken only when it is a regular file, and
// read up to a limit that suits what it holds: a file that is larger, or grows past the
// limit while it is read, is refused, so that /dev/zero, an endless pipe or a huge file can
// neither hang a program nor fill its memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FileStamp.h"

enum class RegularFileStatus {
    Ok,
    Missing,    // there is nothing at the path (or a link to nothing)
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // more bytes than the limit
    Unreadable, // it exists but cannot be opened or read (permissions, I/O error)
};

// An outside file opened for reading the same way, for readers that take it in pieces or
// into a buffer of their own: only a regular file, opened without blocking. Closed when the
// object goes.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the file at `path` (closing the one open before): Ok, Missing, NotRegular or
    // Unreadable.
    RegularFileStatus Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    // The file's size when it was opened.
    std::uint64_t Size() const { return size_; }
    // The file as it was when it was opened (which file, its size, when it last changed).
    const FileStamp& Stamp() const { return stamp_; }
    // Reads up to `count` bytes at the current position; the number read (fewer only at the
    // end of the file), or -1 with ErrorNumber() set.
    std::ptrdiff_t Read(void* buffer, std::size_t count);
    // The same at `offset`, leaving the current position alone (for files read again and
    // again while they are open, such as a device's registers).
    std::ptrdiff_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count);
    // errno of the failed open or read (0 while none failed).
    int ErrorNumber() const { return errorNumber_; }

private:
    void Close();

    int fd_ = -1;
    std::uint64_t size_ = 0;
    FileStamp stamp_;
    int errorNumber_ = 0;
};

struct RegularFileRead {
    RegularFileStatus status = RegularFileStatus::Missing;
    std::vector<std::uint8_t> bytes; // the whole file when status is Ok, else empty
    int errorNumber = 0;             // errno of a failed open or read

    bool Ok() const { return status == RegularFileStatus::Ok; }
};

// Reads the regular file at `path` whole when it holds at most `limit` bytes.
RegularFileRead ReadRegularFile(const std::string& path, std::size_t limit);

// The same into a string (texts: scripts, settings, configurations).
struct RegularTextRead {
    RegularFileStatus status = RegularFileStatus::Missing;
    std::string text;
    int errorNumber = 0;

    bool Ok() const { return status == RegularFileStatus::Ok; }
};
RegularTextRead ReadRegularTextFile(const std::string& path, std::size_t limit);

// A short English account of a failed read, naming the file: "<path>: not a regular file",
// "<path>: larger than 1048576 bytes", ... ("" for Ok).
std::string DescribeRegularFileStatus(const std::string& path, RegularFileStatus status,
                                      std::size_t limit, int errorNumber);
