#pragma once
// The framework's archive: the bytes of a document file, read or written by the document's
// Serialize. A loading archive reads the open file (or bytes in memory) as Serialize asks,
// so a document reads the file straight into a buffer of its own; a storing archive writes
// into the temporary file of a FileReplacement (or collects the bytes in memory), which the
// framework renames into place only after Serialize has returned, so that a failed Serialize
// never leaves a half-written file.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "host/win/WinTypes.h"

class FileReplacement;
class RegularFile;

// The base of the objects that travel with an update hint.
class CObject {
public:
    virtual ~CObject() = default;
};

// A read past the end of a loading archive, or a write to it.
class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CArchive {
public:
    enum Mode { load = 1, store = 2 };

    // A storing archive starts empty; a loading archive reads the given bytes.
    explicit CArchive(Mode mode, std::vector<std::uint8_t> bytes = {})
        : mode_(mode), bytes_(std::move(bytes)) {}
    // A loading archive over an open file (from where it stands), which must outlive it.
    explicit CArchive(RegularFile& file) : mode_(load), file_(&file) {}
    // A storing archive that writes into the replacement's temporary file, which must outlive
    // it.
    explicit CArchive(FileReplacement& file) : mode_(store), replacement_(&file) {}

    BOOL IsLoading() const { return mode_ == load; }
    BOOL IsStoring() const { return mode_ == store; }

    // The length of the file being read (loading: its size when it was opened) or of what was
    // written so far (storing).
    std::uint64_t GetLength() const;
    // Reads up to `count` bytes; returns how many were read (0 at the end). A file that
    // cannot be read raises CArchiveException.
    UINT Read(void* buffer, UINT count);
    // A file that cannot be written raises CArchiveException.
    void Write(const void* buffer, UINT count);

    // What a storing archive in memory holds.
    std::span<const std::uint8_t> GetBytes() const { return bytes_; }

private:
    Mode mode_;
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    RegularFile* file_ = nullptr;
    FileReplacement* replacement_ = nullptr;
    std::uint64_t written_ = 0;
};
