#pragma once
// The framework's archive: the bytes of a document file, read or written by the document's
// Serialize. The framework reads the whole file into a loading archive before Serialize runs,
// and writes a storing archive's bytes to the file after Serialize has returned, so that a
// failed Serialize never leaves a half-written file.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "host/win/WinTypes.h"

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

    BOOL IsLoading() const { return mode_ == load; }
    BOOL IsStoring() const { return mode_ == store; }

    // The length of the file being read (loading) or of what was written so far (storing).
    std::uint64_t GetLength() const { return bytes_.size(); }
    // Reads up to `count` bytes; returns how many were read (0 at the end).
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // What a storing archive holds.
    std::span<const std::uint8_t> GetBytes() const { return bytes_; }

private:
    Mode mode_;
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};
