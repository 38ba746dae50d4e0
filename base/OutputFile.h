#pragma once
// Opening a file that a program writes as it goes (a log, a record, a capture file, a
// picture), safely. Output goes only to a regular file (created when missing, also at the
// end of a link), to /dev/null, to the program's own standard output or error (/dev/stdout,
// /dev/stderr, /dev/fd/N), or to a terminal. A disk, memory or any other device node, a
// FIFO, a folder or a socket, named directly or through a link, is refused before it is
// opened, so that no path can send a program's output to a device (or open one: opening
// some devices does something by itself).

#include <cstdio>
#include <string>

enum class OutputFileMode {
    Replace,   // "w": created or emptied
    Append,    // "a+": created when missing, read and appended to
    CreateNew, // "wb" on a name where nothing is (not even a link): never replaces a file
};

enum class OutputFileStatus {
    Ok,
    NotAllowed, // a device node, a FIFO, a folder or a socket (also at the end of a link)
    Exists,     // CreateNew: something is there already
    CannotOpen, // the open failed (errorNumber says why)
};

// What a path names for output, without opening it.
enum class OutputPathKind {
    Missing,  // nothing there (or a link to nothing): a new regular file
    Regular,  // a regular file (also at the end of a link)
    Stream,   // /dev/null, the program's standard output or error, a terminal
    Refused,  // anything else
};

struct OutputFileOpen {
    OutputFileStatus status = OutputFileStatus::CannotOpen;
    std::FILE* file = nullptr; // the open stream when status is Ok; the caller closes it
    int errorNumber = 0;       // errno of a failed open

    bool Ok() const { return status == OutputFileStatus::Ok; }
};

OutputPathKind ClassifyOutputPath(const std::string& path);

// Opens `path` for output by the rule above. The program's standard output or error, named
// by any path, is written through a copy of that descriptor: it is neither reopened nor
// emptied. The stream is binary: the caller writes the bytes it wants.
OutputFileOpen OpenOutputFile(const std::string& path, OutputFileMode mode);

// A short English account of a refused or failed open, naming the file:
// "<path>: a device or other special file, not a regular file", ... ("" for Ok).
std::string DescribeOutputFileStatus(const std::string& path, OutputFileStatus status, int errorNumber);
