#include "diagnostics/framework/TextModeFile.h"

std::unique_ptr<TextModeFile> TextModeFile::open(const char* name, const char* mode)
{
    if (!name || !mode)
        return nullptr;
    std::FILE* file = std::fopen(name, mode);
    if (!file)
        return nullptr;
    return std::unique_ptr<TextModeFile>(new TextModeFile(file));
}

TextModeFile::~TextModeFile() { close(); }

bool TextModeFile::write(std::string_view text)
{
    if (!file_)
        return false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view part = text.substr(0, end);
        if (!part.empty() && std::fwrite(part.data(), 1, part.size(), file_) != part.size())
            return false;
        if (end == std::string_view::npos)
            break;
        if (std::fwrite("\r\n", 1, 2, file_) != 2)
            return false;
        text.remove_prefix(end + 1);
    }
    return true;
}

bool TextModeFile::flush() { return file_ && std::fflush(file_) == 0; }

bool TextModeFile::close()
{
    if (!file_)
        return true;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}
