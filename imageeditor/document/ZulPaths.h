#pragma once
// Small path functions of the editor. Paths use the platform's backslash as the folder
// separator; the forward slash of this machine's paths is taken as one too, so that the
// functions work on both kinds. Paths are model text (host/win/FileSystemName.h); none is
// ever cut: a result longer than the path limit is refused by whoever writes through it.

#include <optional>
#include <string>

// The text after the last separator, or the whole path.
std::string FindFileName(const std::string& path);
// The text after the last '.' when that '.' lies after the last separator; otherwise none.
std::optional<std::string> FindExtension(const std::string& path);
// Replaces the extension found by FindExtension; when there is none, appends "." and the
// extension. The result may be longer than the path limit (base/PathLimit.h).
std::string SetExtension(const std::string& path, const std::string& extension);
// Cuts the path at its last separator (removing the separator); false, and the path
// unchanged, when there is none.
bool StripFileName(std::string& path);
// True when the path exists and is not a folder.
bool FileExists(const std::string& path);
