#include "base/TrustedPath.h"

#include "base/PathParts.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinks = 40; // as the system's own path resolution allows

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::array<char, PATH_MAX> here{};
    if (!getcwd(here.data(), here.size()))
        return path;
    return std::string(here.data()) + "/" + path;
}

PathTrust Untrusted(const std::string& place, const std::string& why, int errorNumber = EACCES)
{
    return PathTrust{"'" + place + "' " + why, errorNumber};
}

// The user database's entries are read through buffers that grow while an entry does not fit.
std::vector<char> EntryBuffer()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    return std::vector<char>(suggested > 0 ? std::size_t(suggested) : 4096);
}

// Runs one lookup of the user database, `lookup(buffer)`, again with a buffer twice as large
// while the entry does not fit (ERANGE), up to 1 MiB; the lookup's last result.
template <class Lookup>
int WithEntryBuffer(std::vector<char>& buffer, Lookup lookup)
{
    int error = 0;
    while ((error = lookup(buffer)) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return error;
}

// Whether `group` is the private group of the user `user`: the user's primary group, named
// after the user, that no other user belongs to (as a member or as a primary group).
bool IsPrivateGroupOf(gid_t group, uid_t user)
{
    std::vector<char> userBuffer = EntryBuffer();
    passwd entry {};
    passwd* own = nullptr;
    WithEntryBuffer(userBuffer, [&](std::vector<char>& b) { return getpwuid_r(user, &entry, b.data(), b.size(), &own); });
    if (!own || !own->pw_name || own->pw_gid != group)
        return false;
    const std::string name = own->pw_name;

    std::vector<char> groupBuffer = EntryBuffer();
    struct group groupEntry {};
    struct group* found = nullptr;
    WithEntryBuffer(groupBuffer,
                    [&](std::vector<char>& b) { return getgrgid_r(group, &groupEntry, b.data(), b.size(), &found); });
    if (!found || !found->gr_name || name != found->gr_name)
        return false;
    for (char** member = found->gr_mem; member && *member; ++member)
        if (name != *member)
            return false;

    // No other user has it as a primary group.
    std::vector<char> otherBuffer = EntryBuffer();
    bool alone = true;
    setpwent();
    for (;;) {
        passwd other {};
        passwd* next = nullptr;
        const int error =
            WithEntryBuffer(otherBuffer, [&](std::vector<char>& b) { return getpwent_r(&other, b.data(), b.size(), &next); });
        if (error != 0 || !next)
            break;
        if (next->pw_gid == group && next->pw_uid != user) {
            alone = false;
            break;
        }
    }
    endpwent();
    return alone;
}

// Why no one but the user (and root) may change what `status` describes ("" when so): its
// owner, and its write bits for the group and for others. A sticky folder may be written by
// others: they cannot touch what is not theirs in it.
std::string WhyChangeable(const struct stat& status, bool rootOwns)
{
    const uid_t user = geteuid();
    if (status.st_uid != user && !(rootOwns && status.st_uid == 0))
        return "belongs to another user (uid " + std::to_string(status.st_uid) + ")";
    if (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX))
        return {};
    if (status.st_mode & S_IWOTH)
        return "may be written by every user";
    if ((status.st_mode & S_IWGRP) && !IsPrivateGroupOf(status.st_gid, user))
        return "may be written by the users of its group (gid " + std::to_string(status.st_gid) + ")";
    return {};
}

// Every folder from `folder` up to the root, each looked at with links followed. A folder
// that is not there passes: the one above it decides who may make it.
PathTrust CheckFolders(const std::string& folder)
{
    std::string current = folder;
    for (;;) {
        struct stat status {};
        if (stat(current.c_str(), &status) == 0) {
            // Nothing lies below what is no folder: opening the path fails and says why.
            if (!S_ISDIR(status.st_mode))
                return {};
            if (std::string why = WhyChangeable(status, true); !why.empty())
                return Untrusted(current, why);
        } else if (errno != ENOENT && errno != ENOTDIR) {
            // Not there (or a file stands on its way, which the folder above shows): what
            // makes it says so.
            return Untrusted(current, std::string("cannot be looked at: ") + std::strerror(errno), errno);
        }
        if (current == "/" || current.empty())
            return {};
        current = FolderOf(current);
    }
}

// The folders above `path` as it is named and as the system finds them (links resolved).
PathTrust CheckFoldersOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    if (PathTrust named = CheckFolders(folder); !named.Trusted())
        return named;
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr), &std::free);
    if (resolved && folder != resolved.get())
        return CheckFolders(resolved.get());
    return {};
}

} // namespace

PathTrust CheckTrustedPath(const std::string& path, TrustedOwners fileOwners)
{
    std::string current = Absolute(path);
    for (int links = 0; links <= MaxLinks; ++links) {
        if (PathTrust folders = CheckFoldersOf(current); !folders.Trusted())
            return folders;
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return {};
            return Untrusted(current, std::string("cannot be looked at: ") + std::strerror(errno), errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            // What is no regular file (a folder, a device) is refused by its reader.
            if (!S_ISREG(status.st_mode))
                return {};
            if (std::string why = WhyChangeable(status, fileOwners == TrustedOwners::UserOrRoot); !why.empty())
                return Untrusted(current, why);
            return {};
        }
        std::array<char, PATH_MAX> text{};
        const ssize_t n = readlink(current.c_str(), text.data(), text.size());
        if (n < 0 || std::size_t(n) >= text.size())
            return Untrusted(current, "is a link that cannot be read", n < 0 ? errno : ENAMETOOLONG);
        const std::string next(text.data(), std::size_t(n));
        current = !next.empty() && next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    return Untrusted(path, "leads through too many links", ELOOP);
}
