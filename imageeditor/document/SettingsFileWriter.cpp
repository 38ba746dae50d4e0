/*
 * Buffers the settings text in a string stream. On Commit it turns each '\n' into CR LF, then
 * writes the text through the file replacement and commits it; the stream's failed state blocks a
 * commit.
 */
#include "imageeditor/document/SettingsFileWriter.h"

#include "host/win/FileSystemName.h"

SettingsFileWriter::SettingsFileWriter(const std::string& path) : refusal_(RefuseLongPath(path))
{
    if (refusal_.empty())
        file_ = std::make_unique<FileReplacement>(FileSystemName(path));
    // A refused path leaves file_ null, so IsOpen is false, and the failed stream makes every
    // later insertion do nothing.
    if (!IsOpen())
        lines_.setstate(std::ios::failbit);
}

std::string SettingsFileWriter::Error() const
{
    if (!refusal_.empty())
        return refusal_;
    return file_ ? ShownText(file_->Error()) : std::string();
}

bool SettingsFileWriter::Commit()
{
    if (!IsOpen() || !lines_)
        return false;
    const std::string text = lines_.str();
    std::string withCrLf;
    withCrLf.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n')
            withCrLf.push_back('\r');
        withCrLf.push_back(c);
    }
    return file_->Write(withCrLf) && file_->Commit();
}
