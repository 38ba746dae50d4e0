#pragma once
// A settings file being written. The pages write their lines into Stream() with '\n' line
// ends; Commit() writes them with the text line end CR LF through a FileReplacement (a
// temporary file beside the target, renamed into place), so that a failed write never leaves
// a half-written settings file. The target is checked and the temporary file made when the
// writer is made: when that fails the stream is failed from the start and nothing is ever
// written.

#include <memory>
#include <sstream>
#include <string>

#include "host/win/FileReplacement.h"

class SettingsFileWriter {
public:
    explicit SettingsFileWriter(const std::string& path);

    // False when the file cannot be created.
    bool IsOpen() const { return file_.Ok(); }
    std::ostream& Stream() { return lines_; }
    // Writes the file; false (and the target untouched) when any step fails.
    bool Commit();
    // Why the file could not be written ("" while nothing failed).
    const std::string& Error() const { return file_.Error(); }

private:
    FileReplacement file_;
    std::ostringstream lines_;
};
