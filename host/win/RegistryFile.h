#pragma once
// The registry's file: what version of it was read (a stamp), reading it whole within its
// limit, rewriting it whole, and the registry's result code for an error of the system.

#include "host/win/WinTypes.h"

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace registry __attribute__((visibility("hidden"))) {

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

FileStamp StampOf(const struct stat& st);

// The registry's result for an error number of a failed file call.
LONG ErrorFromErrno(int error);

// Reads the whole file into `text`: a regular file only, opened without blocking, of at most
// RegistryFileLimit; else false and `error` says why.
bool ReadWhole(const std::string& path, std::string& text, std::string& error);

// Writes `text` to a temporary file beside `path` and renames it into place; on a failure
// `why` says what went wrong.
LONG WriteFileWhole(const std::string& path, const std::string& text, std::string& why);

// Makes the registry file, empty, when there is none: the user's own (mode 0600), as its lock
// is, which the rewrite that follows keeps. Nothing is made through a link.
void MakePrivateFile(const std::string& path);

} // namespace registry
