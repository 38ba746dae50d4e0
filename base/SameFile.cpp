#include "base/SameFile.h"

#include "base/PathParts.h"

#include <sys/stat.h>

#include <utility>

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat facts {};
    if (path.empty() || ::stat(path.c_str(), &facts) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(facts.st_dev), static_cast<unsigned long long>(facts.st_ino)};
}

namespace {

// The folder part and the last name of a path.
std::pair<std::string, std::string> SplitLastName(const std::string& path)
{
    return {FolderOf(path), FileNameOf(path)};
}

} // namespace

bool SameFolderEntry(const std::string& first, const std::string& second)
{
    const auto [firstFolder, firstName] = SplitLastName(first);
    const auto [secondFolder, secondName] = SplitLastName(second);
    if (firstName.empty() || firstName == "." || firstName == ".." || firstName != secondName)
        return false;
    const std::optional<FileIdentity> folder = IdentityOf(firstFolder);
    return folder && folder == IdentityOf(secondFolder);
}

bool SameFile(const std::string& first, const std::string& second)
{
    const std::optional<FileIdentity> one = IdentityOf(first);
    if (!one)
        return false;
    const std::optional<FileIdentity> other = IdentityOf(second);
    return other && *one == *other;
}
