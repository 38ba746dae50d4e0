#pragma once
// Opening a file that a program writes as it goes (a log, a record, a capture file, a
// picture), safely. Output goes only to a regular file, to /dev/null, to the program's own
// standard output or error (/dev/stdout, /dev/stderr, /dev/fd/N), or to a terminal. A disk,
// memory or any other device node, a FIFO, a folder or a socket, named directly or through
// a link, is refused before it is opened, so that no path can send a program's output to a
// device (or open one: opening some devices does something by itself).
//
// A file that is replaced (Replace, Keep) must be the runner's own: a regular file with no
// other name, owned by the process's user, reached by its own name. A link to a file, a file
// with a second (hard) link and another user's file are refused and left as they are, so
// that another user who made the name first (in a shared folder, say) cannot have the
// runner's output written over a file of the runner's. Only a stream is written through a
// link. A file that passes is emptied only after the checks, through the descriptor that
// was checked.

#include <cstdio>
#include <string>

enum class OutputFileMode {
    Replace,   // "w": a file of the runner's own, created or emptied
    Keep,      // as Replace, but not emptied yet: the caller empties it (EmptyOutputFile)
    Append,    // "a+": created when missing, read and appended to (links followed)
    CreateNew, // "wb" on a name where nothing is (not even a link): never replaces a file
};

enum class OutputFileStatus {
    Ok,
    NotAllowed, // a device node, a FIFO, a folder or a socket (also at the end of a link)
    Exists,     // CreateNew: something is there already
    CannotOpen, // the open failed (errorNumber says why)
    Link,       // Replace, Keep: a symbolic link to a file (or to nothing)
    HardLink,   // Replace, Keep: a file that has another name too
    OtherOwner, // Replace, Keep: a file of another user's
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
    bool stream = false;       // a stream written through (never emptied), not a file

    bool Ok() const { return status == OutputFileStatus::Ok; }
};

OutputPathKind ClassifyOutputPath(const std::string& path);

// True for the statuses that say a name is not the runner's own file (Link, HardLink,
// OtherOwner): what another user may have put in the runner's way.
bool IsNotOwnFile(OutputFileStatus status);

// What OpenOutputFile would refuse of `path` for Replace or Keep as the name stands now,
// without opening or creating anything (Ok: it would be opened). The open looks again.
OutputFileStatus CheckOwnOutputPath(const std::string& path);

// Opens `path` for output by the rule above. The program's standard output or error, named
// by any path, is written through a copy of that descriptor: it is neither reopened nor
// emptied. The stream is binary: the caller writes the bytes it wants.
OutputFileOpen OpenOutputFile(const std::string& path, OutputFileMode mode);

// Empties a file that OpenOutputFile opened with Keep (a stream is left as it is); false,
// with errno set, when the file could not be emptied.
bool EmptyOutputFile(const OutputFileOpen& opened);

// A short English account of a refused or failed open, naming the file:
// "<path>: a device or other special file, not a regular file", ... ("" for Ok).
std::string DescribeOutputFileStatus(const std::string& path, OutputFileStatus status, int errorNumber);
