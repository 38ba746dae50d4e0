#include "imageeditor/document/SettingsFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

SettingsFileWriter::SettingsFileWriter(std::string path)
    : path_(std::move(path)), temporary_(path_ + ".tmp~")
{
    std::ofstream probe(temporary_, std::ios::binary | std::ios::trunc);
    open_ = bool(probe);
    if (!open_)
        lines_.setstate(std::ios::failbit);
}

SettingsFileWriter::~SettingsFileWriter()
{
    Discard();
}

void SettingsFileWriter::Discard()
{
    if (open_)
        std::remove(temporary_.c_str());
    open_ = false;
}

bool SettingsFileWriter::Commit()
{
    if (!open_ || !lines_)
        return false;
    {
        std::ofstream out(temporary_, std::ios::binary | std::ios::trunc);
        const std::string text = lines_.str();
        for (char c : text) {
            if (c == '\n')
                out.put('\r');
            out.put(c);
        }
        out.flush();
        if (!out) {
            Discard();
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
        Discard();
        return false;
    }
    open_ = false;
    return true;
}
