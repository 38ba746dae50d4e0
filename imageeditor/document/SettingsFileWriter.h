#pragma once
// A settings file being written. The pages write their lines into Stream() with '\n' line
// ends; Commit() writes them with the text line end CR LF through a FileReplacement (a
// temporary file beside the target, renamed into place), so that a failed write never leaves
// a half-written settings file. The target is checked and the temporary file made when the
// writer is made: when that fails (also for a path, or a temporary file beside it, longer than
// the path limit) the stream is failed from the start and nothing is ever written. The path
// is model text.

#include <memory>
#include <sstream>
#include <string>

#include "host/win/FileReplacement.h"

class SettingsFileWriter {
public:
    explicit SettingsFileWriter(const std::string& path);

    // False when the file cannot be created.
    bool IsOpen() const { return file_ && file_->Ok(); }
    std::ostream& Stream() { return lines_; }
    // Writes the file; false (and the target untouched) when any step fails.
    bool Commit();
    // Why the file could not be written, naming it ("" while nothing failed).
    std::string Error() const;

private:
    std::string refusal_;
    std::unique_ptr<FileReplacement> file_;
    std::ostringstream lines_;
};
