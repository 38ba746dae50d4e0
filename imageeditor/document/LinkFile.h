#pragma once
// The link file beside an image: the image path with the extension "ztf", holding the
// script's path and one zero byte.

#include <optional>
#include <string>

// The link file's path for an image.
std::string LinkFilePath(const std::string& imagePath);
// The script path recorded in the link file: the text up to the first zero byte of its first
// 260 bytes; none when the file cannot be read.
std::optional<std::string> ReadLinkFile(const std::string& linkPath);
// Creates or replaces the image's link file (written beside it and renamed into place);
// false when it cannot be written.
bool WriteLinkFile(const std::string& imagePath, const std::string& scriptPath);
