#pragma once
// A settings file being written. The pages write their lines into Stream() with '\n' line
// ends; Commit() writes them with the text line end CR LF into a temporary file beside the
// target and renames it into place, so that a failed write never leaves a half-written
// settings file. The temporary file is made when the writer is made: when it cannot be
// created the stream is failed from the start and nothing is ever written.

#include <sstream>
#include <string>

class SettingsFileWriter {
public:
    explicit SettingsFileWriter(std::string path);
    ~SettingsFileWriter();
    SettingsFileWriter(const SettingsFileWriter&) = delete;
    SettingsFileWriter& operator=(const SettingsFileWriter&) = delete;

    // False when the file cannot be created.
    bool IsOpen() const { return open_; }
    std::ostream& Stream() { return lines_; }
    // Writes the file; false (and the target untouched) when any step fails.
    bool Commit();

private:
    void Discard();

    std::string path_;
    std::string temporary_;
    std::ostringstream lines_;
    bool open_ = false;
};
