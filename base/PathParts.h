#pragma once
// The two parts of a path as text, nothing looked up: the folder part ("." when the path has
// no slash, "/" for a name right under the root) and the last name (what follows the last
// slash, the whole path when there is none).

#include <string>

inline std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
