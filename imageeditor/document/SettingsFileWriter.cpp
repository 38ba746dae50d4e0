#include "imageeditor/document/SettingsFileWriter.h"

SettingsFileWriter::SettingsFileWriter(const std::string& path) : file_(path)
{
    if (!file_.Ok())
        lines_.setstate(std::ios::failbit);
}

bool SettingsFileWriter::Commit()
{
    if (!file_.Ok() || !lines_)
        return false;
    const std::string text = lines_.str();
    std::string withCrLf;
    withCrLf.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n')
            withCrLf.push_back('\r');
        withCrLf.push_back(c);
    }
    return file_.Write(withCrLf) && file_.Commit();
}
