/*
 * Compares files by the device and inode that stat reports, with links followed, and compares
 * folder entries by their folders' identity plus their last names.
 */
#include "base/SameFile.h"

#include "base/PathParts.h"

#include <sys/stat.h>

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat facts {};
    if (path.empty() || ::stat(path.c_str(), &facts) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(facts.st_dev), static_cast<unsigned long long>(facts.st_ino)};
}

bool SameFolderEntry(const std::string& first, const std::string& second)
{
    const std::string name = FileNameOf(first);
    // An empty last name (a path ending in a slash), "." or ".." names no entry, so such paths
    // never match.
    if (name.empty() || name == "." || name == ".." || name != FileNameOf(second))
        return false;
    const std::optional<FileIdentity> folder = IdentityOf(FolderOf(first));
    // Both folders must exist; two missing folders never count as equal.
    return folder && folder == IdentityOf(FolderOf(second));
}

bool SameFile(const std::string& first, const std::string& second)
{
    const std::optional<FileIdentity> one = IdentityOf(first);
    if (!one)
        return false;
    const std::optional<FileIdentity> other = IdentityOf(second);
    return other && *one == *other;
}
