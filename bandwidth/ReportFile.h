#pragma once
// A report file written whole: its bytes go to a temporary file beside it, which replaces
// the file by a rename only when everything was written, so that a failed write leaves an
// earlier report as it was.

#include <string>

class ReportFile {
public:
    // Creates the temporary file beside `path`; Ok() tells whether that worked.
    explicit ReportFile(const std::string& path);
    // Removes the temporary file unless it was committed.
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool Ok() const { return !temporary_.empty(); }
    // The temporary file's path, for writers that open files by name.
    const std::string& TemporaryPath() const { return temporary_; }
    // Writes the bytes to the temporary file; false on any failure.
    bool Write(const std::string& bytes);
    // Renames the temporary file into place; optionally marks it read-only (no write bits).
    bool Commit(bool readOnly);

private:
    std::string path_;
    std::string temporary_;
};
