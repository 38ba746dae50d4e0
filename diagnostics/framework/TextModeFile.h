#pragma once
// A file written the way DOS text mode wrote it: every "\n" becomes CR LF. The file is
// written in place; callers flush as they go so that an aborted run keeps what it wrote.
// It is opened only as a regular file, /dev/null, standard output or error or a terminal
// (base/OutputFile.h): a device or a FIFO, also through a link, is refused; so is, for "w",
// a name that is not the runner's own file (a link to a file, a file with another name,
// another user's file), which is left as it is.

#include "base/OutputFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class TextModeFile {
public:
    // Opens `name` with a C mode ("w", "a"); null when it cannot be opened or is refused,
    // with the reason in `reason` and how it failed in `status` when they are given.
    static std::unique_ptr<TextModeFile> open(const char* name, const char* mode, std::string* reason = nullptr,
                                              OutputFileStatus* status = nullptr);
    // Opens `name` as "w" does, but leaves what it holds until empty() is called, so that
    // the caller may lock the file first.
    static std::unique_ptr<TextModeFile> open_kept(const char* name, std::string* reason = nullptr,
                                                   OutputFileStatus* status = nullptr);

    TextModeFile(const TextModeFile&) = delete;
    TextModeFile& operator=(const TextModeFile&) = delete;
    ~TextModeFile();

    // Writes `text` with its line ends turned into CR LF; false when a write failed.
    bool write(std::string_view text);
    bool flush();
    // Closes the file; false when closing (and with it the last flush) failed.
    bool close();
    // Empties a file opened with open_kept (a stream written through is left as it is);
    // false, with errno set, when it could not be emptied.
    bool empty();
    // The descriptor of a regular file that is open; -1 for a stream written through.
    int file_descriptor() const;

private:
    TextModeFile(std::FILE* file, bool stream) : file_(file), stream_(stream) {}
    static std::unique_ptr<TextModeFile> opened(const char* name, OutputFileMode mode, std::string* reason,
                                                OutputFileStatus* status);

    std::FILE* file_;
    bool stream_; // standard output or error, /dev/null or a terminal, not a file
};
