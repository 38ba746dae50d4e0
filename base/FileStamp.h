#pragma once
// What a file is at one moment: which file (device and inode), how long, and when its bytes
// last changed. A program that keeps the stamp of a file as it read or wrote it can tell,
// before it replaces the file, whether another program has written or replaced it since:
// any of the four differs then.

#include <cstdint>
#include <optional>
#include <string>

#include "base/SameFile.h"

struct FileStamp {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the open file; none when it cannot be looked at.
std::optional<FileStamp> StampOfDescriptor(int fd);
// The stamp of the file the path names now, links followed; none when nothing is there.
std::optional<FileStamp> StampOf(const std::string& path);
