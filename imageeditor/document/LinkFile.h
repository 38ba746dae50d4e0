#pragma once
// The link file beside an image: the image path with the extension "ztf", holding the
// script's path and one zero byte. Paths, and the script path the file holds, are model text
// (code page 1252, host/win/FileSystemName.h).

#include <optional>
#include <string>

#include "base/PathLimit.h"

// How many bytes of a link file are read: the script path's buffer, a path buffer.
inline constexpr std::size_t LinkFileRead = MaxPath;

// The link file's path for an image (it may be longer than the path limit).
std::string LinkFilePath(const std::string& imagePath);

// What reading a link file found.
struct LinkFileContents {
    // The script path: the text up to the first zero byte of the file's first 260 bytes
    // (the rest of a longer file is not read); none when the file cannot be read.
    std::optional<std::string> scriptPath;
    // Why not, naming the file ("" when read).
    std::string failure;
};
// Reads the link file: only a regular file, opened without blocking.
LinkFileContents ReadLinkFileContents(const std::string& linkPath);
// The script path alone.
std::optional<std::string> ReadLinkFile(const std::string& linkPath);
// Creates or replaces the image's link file (written beside it and renamed into place);
// false when it cannot be written, with why (naming the file) in `failure` when given. A link
// path, or the temporary file beside it, longer than the path limit is refused before anything
// is written, and so is a link file that is the image or the script itself.
bool WriteLinkFile(const std::string& imagePath, const std::string& scriptPath, std::string* failure = nullptr);
