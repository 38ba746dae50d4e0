#include "imageeditor/document/LinkFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "imageeditor/document/ZulPaths.h"

namespace {

constexpr std::size_t LinkFileRead = 260;

} // namespace

std::string LinkFilePath(const std::string& imagePath)
{
    return SetExtension(imagePath, "ztf");
}

std::optional<std::string> ReadLinkFile(const std::string& linkPath)
{
    std::ifstream in(linkPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    char buffer[LinkFileRead];
    in.read(buffer, sizeof buffer);
    const std::string text(buffer, std::size_t(in.gcount()));
    return text.substr(0, text.find('\0'));
}

bool WriteLinkFile(const std::string& imagePath, const std::string& scriptPath)
{
    const std::string linkPath = LinkFilePath(imagePath);
    const std::string temporary = linkPath + ".tmp~";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(scriptPath.c_str(), std::streamsize(scriptPath.size() + 1)); // with its zero
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, linkPath, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
