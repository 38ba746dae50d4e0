#pragma once
// A file rewritten whole. The new bytes go to a temporary file beside the file, which takes
// the file's place by a rename only when everything was written, so that a failed write never
// destroys the old file. A symbolic link is followed to its target: the temporary file lies
// beside the target and replaces the target, so the link stays a link. The replaced file keeps
// its mode, and its owner and group where the process may set them.
//
// The temporary file is hidden and named after the file (".name.XXXXXX"), or only ".XXXXXX"
// where that name would not fit the kit's path limit (base/PathLimit.h).
//
// Refused, with nothing changed: a path whose target is not a regular file (a folder, a device,
// a FIFO), and a file that the process may not write (as opening it for writing would be; a
// process that may write any file, such as root, writes it and it keeps its mode). Writers
// whose file format marks files read-only themselves may ask to replace a read-only file of
// their own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class FileReplacement {
public:
    struct Options {
        // Replace a file of this process's user even when its write bits are cleared.
        bool replaceReadOnly = false;
        // The replaced file gets no write bits.
        bool markReadOnly = false;
    };

    // Checks the target and creates the temporary file beside it; Ok() tells whether that
    // worked, Error() why not.
    explicit FileReplacement(const std::string& path) : FileReplacement(path, Options{}) {}
    FileReplacement(const std::string& path, Options options);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Ok() const { return !temporary_.empty(); }
    // What went wrong, as a sentence naming the file ("" while nothing did).
    const std::string& Error() const { return error_; }
    // The error number of the failure (0 while nothing failed).
    int ErrorNumber() const { return errorNumber_; }
    // The file that is replaced: the path, or the end of its chain of links.
    const std::string& TargetPath() const { return target_; }
    // The temporary file, for writers that open files by name.
    const std::string& TemporaryPath() const { return temporary_; }

    // Writes the bytes to the temporary file (replacing what it held); false on a failure.
    bool Write(std::span<const std::uint8_t> bytes);
    bool Write(std::string_view bytes);
    // Writes the bytes after what the temporary file holds; false on a failure.
    bool Append(std::span<const std::uint8_t> bytes);
    // Gives the temporary file the target's mode and owner and renames it into place.
    bool Commit();

private:
    bool Fail(int number, const std::string& text);
    bool Check(const std::string& path);

    Options options_;
    std::string target_;
    std::string temporary_;
    std::string error_;
    int errorNumber_ = 0;
    bool exists_ = false;
    unsigned mode_ = 0; // permission bits to give the file
    unsigned owner_ = 0;
    unsigned group_ = 0;
};

// Replaces the file at `path` with the bytes through a FileReplacement; "" on success, else
// the reason.
std::string ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                                FileReplacement::Options options = {});
std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                FileReplacement::Options options = {});

// Why a file at `path` may not be written under the kit's path limit (base/PathLimit.h): the
// path, or the temporary file written beside it first, is longer than 259 characters; a
// sentence naming the path, "" when both fit. The path is taken as it is named (a link is not
// followed). For writers that hold to the limit, before they write anything.
std::string RefuseLongPath(const std::string& path);
