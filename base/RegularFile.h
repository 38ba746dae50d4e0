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

enum class RegularFileStatus {
    Ok,
    Missing,    // there is nothing at the path (or a link to nothing)
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // more bytes than the limit
    Unreadable, // it exists but cannot be opened or read (permissions, I/O error)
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
