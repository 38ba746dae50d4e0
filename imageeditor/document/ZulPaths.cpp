/*
 * Splits and edits path strings at their last backslash or slash, and asks the filesystem whether
 * a path names an existing entry that is not a folder.
 */
#include "imageeditor/document/ZulPaths.h"

#include <filesystem>

#include "host/win/FileSystemName.h"

namespace {

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

} // namespace

std::string FindFileName(const std::string& path)
{
    const std::size_t separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::optional<std::string> FindExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t separator = LastSeparator(path);
    // "a.b\\c" has its dot before the separator and gives none; "c.txt" gives "txt"; "name." gives
    // an empty extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return std::nullopt;
    return path.substr(dot + 1);
}

std::string SetExtension(const std::string& path, const std::string& extension)
{
    std::string result = path;
    // With an extension, the text is kept up to and including the dot: "vga.dat" becomes
    // "vga.ztf", and "vga" becomes "vga.ztf" through the appended dot.
    if (FindExtension(path))
        result.erase(path.rfind('.') + 1);
    else
        result += '.';
    result += extension;
    return result;
}

bool StripFileName(std::string& path)
{
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos)
        return false;
    path.erase(separator);
    return true;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(FileSystemName(path), error);
    // A status error counts as not existing, so an unreadable path gives false instead of raising.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}
