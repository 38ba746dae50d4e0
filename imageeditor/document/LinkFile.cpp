#include "imageeditor/document/LinkFile.h"

#include <fstream>

#include "host/win/FileReplacement.h"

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
    // The script path's characters and its zero byte.
    return ReplaceFileContents(LinkFilePath(imagePath),
                               std::string_view(scriptPath.c_str(), scriptPath.size() + 1))
        .empty();
}
