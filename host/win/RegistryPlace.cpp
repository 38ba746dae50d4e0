#include "host/win/RegistryPlace.h"

#include "base/HomeFolder.h"
#include "base/RegularFile.h"
#include "base/TrustedPath.h"
#include "host/win/FileReplacement.h"
#include "host/win/Registry.h"
#include "host/win/RegistryLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `folder` and `name` joined by one slash, whatever slashes `folder` ends with.
std::string InFolder(std::string folder, const char* name)
{
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/" + name;
}

RegistryPlace Problem(RegistryPlace place, int errorNumber, std::string problem)
{
    place.errorNumber = errorNumber;
    place.problem = std::move(problem);
    return place;
}

// Why `folder` cannot be made ("" when mkdir failed only because it is a folder already,
// through a link when `throughLink`), with its error number.
std::string RefuseFolder(const std::string& folder, int mkdirError, bool throughLink, int& errorNumber)
{
    struct stat status {};
    const int looked = throughLink ? stat(folder.c_str(), &status) : lstat(folder.c_str(), &status);
    errorNumber = mkdirError;
    if (mkdirError == EEXIST && looked != 0 && throughLink && lstat(folder.c_str(), &status) == 0 &&
        S_ISLNK(status.st_mode)) {
        errorNumber = ENOENT;
        return "'" + folder + "' is a symbolic link that leads nowhere";
    }
    if (mkdirError != EEXIST || looked != 0)
        return "cannot make the folder '" + folder + "': " + std::strerror(mkdirError);
    if (S_ISLNK(status.st_mode)) {
        errorNumber = EACCES;
        return "'" + folder + "' is a symbolic link";
    }
    if (!S_ISDIR(status.st_mode)) {
        errorNumber = ENOTDIR;
        return "'" + folder + "' is no folder";
    }
    errorNumber = 0;
    return {};
}

// Makes the folder `folder` and the missing ones above it (mode 0700, as the user's
// configuration folders are made). Those above may be links (a configuration folder kept
// elsewhere); `folder` itself, the registry's own, may not. "" when it is there, else why not.
std::string MakeRegistryFolder(const std::string& folder, int& errorNumber)
{
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string above = folder.substr(0, slash);
        if (mkdir(above.c_str(), 0700) != 0)
            if (std::string refused = RefuseFolder(above, errno, true, errorNumber); !refused.empty())
                return refused;
    }
    if (mkdir(folder.c_str(), 0700) != 0)
        return RefuseFolder(folder, errno, false, errorNumber);
    return {};
}

// What lies at the old registry's name.
struct OldFile {
    bool there = false;   // anything, a link included
    std::string refused;  // why it is not taken ("" when it is)
    struct stat status {};
};

// Looks at the old registry: only a regular file, never reached through a link, that the
// registry's reader takes and that is the user's own (base/TrustedPath.h), is moved.
OldFile LookAtOldFile(const std::string& oldPath)
{
    OldFile old;
    if (lstat(oldPath.c_str(), &old.status) != 0)
        return old;
    old.there = true;
    if (S_ISLNK(old.status.st_mode))
        old.refused = "it is a symbolic link";
    else if (!S_ISREG(old.status.st_mode))
        old.refused = "it is no regular file";
    else if (static_cast<std::uintmax_t>(old.status.st_size) > RegistryFileLimit)
        old.refused = DescribeRegularFileStatus(oldPath, RegularFileStatus::TooLarge, RegistryFileLimit, 0);
    else if (const PathTrust trust = CheckTrustedPath(oldPath, TrustedOwners::User); !trust.Trusted())
        old.refused = trust.problem;
    return old;
}

// Whether nothing lies at `path` (not even a dangling link).
bool NothingAt(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

RegistryPlace LeftAlone(RegistryPlace place, const std::string& oldPath, const OldFile& old)
{
    place.note = "'" + oldPath + "' is not moved to '" + place.path + "': " + old.refused;
    return place;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Copies the old registry to `path`, which does not exist: made first with the old file's
// permission bits (never through a link), then written whole through a file replacement. On a
// failure nothing is left at `path` and `why` says what went wrong.
bool CopyOldFile(const std::string& oldPath, const std::string& path, mode_t mode, std::string& why, int& errorNumber)
{
    RegularTextRead old = ReadRegularTextFile(oldPath, RegistryFileLimit);
    if (!old.Ok()) {
        errorNumber = old.errorNumber != 0 ? old.errorNumber : EINVAL;
        why = DescribeRegularFileStatus(oldPath, old.status, RegistryFileLimit, old.errorNumber);
        return false;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode & 0777);
    if (fd < 0) {
        errorNumber = errno;
        why = "cannot make '" + path + "': " + std::strerror(errorNumber);
        return false;
    }
    close(fd);
    FileReplacement copy(path);
    if (copy.Write(old.text) && copy.Commit())
        return true;
    errorNumber = copy.ErrorNumber();
    why = copy.Error();
    unlink(path.c_str()); // the file this made, empty or not whole
    return false;
}

// The lock file an earlier version kept beside the old registry, removed once the registry has
// left: only a regular file of this user's.
void RemoveOldLock(const std::string& oldPath)
{
    const std::string lock = oldPath + ".lock";
    struct stat status {};
    if (lstat(lock.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid())
        unlink(lock.c_str());
}

// Moves the old registry to `path` while the caller holds the lock of `path`.
RegistryPlace MoveOldFile(RegistryPlace place, const std::string& oldPath, const std::string& folder)
{
    const std::string& path = place.path;
    if (!NothingAt(path))
        return place; // another program has moved it, or made a registry here
    const OldFile old = LookAtOldFile(oldPath);
    if (!old.there)
        return place;
    if (!old.refused.empty())
        return LeftAlone(std::move(place), oldPath, old);
    if (rename(oldPath.c_str(), path.c_str()) == 0) {
        SyncFolder(folder);
        RemoveOldLock(oldPath);
        return place;
    }
    const int renameError = errno;
    if (renameError != EXDEV)
        return Problem(place, renameError, "cannot move '" + oldPath + "' there: " + std::strerror(renameError));
    std::string why;
    int errorNumber = 0;
    if (!CopyOldFile(oldPath, path, old.status.st_mode, why, errorNumber))
        return Problem(place, errorNumber, "cannot move '" + oldPath + "' there: " + why);
    if (unlink(oldPath.c_str()) != 0) {
        place.note = "'" + oldPath + "' was copied to '" + path + "' but cannot be removed: " + std::strerror(errno);
        return place;
    }
    RemoveOldLock(oldPath);
    return place;
}

} // namespace

std::string DefaultRegistryPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return InFolder(InFolder(config, "display-kit"), "registry");
    const std::string home = HomeFolder();
    if (home.empty())
        return {};
    return InFolder(InFolder(InFolder(home, ".config"), "display-kit"), "registry");
}

std::string OldRegistryPath()
{
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : InFolder(home, ".kit-registry");
}

RegistryPlace PrepareRegistryPlace(const std::string& path, const std::string& oldPath,
                                   std::chrono::milliseconds lockWait)
{
    RegistryPlace place;
    place.path = path;
    const std::size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos || slash == 0)
        return place;
    const std::string folder = path.substr(0, slash);
    // Nothing is made or read in a place that another user may change.
    if (const PathTrust trust = CheckTrustedPath(path, TrustedOwners::User); !trust.Trusted())
        return Problem(place, trust.errorNumber, trust.problem);
    int errorNumber = 0;
    if (std::string problem = MakeRegistryFolder(folder, errorNumber); !problem.empty())
        return Problem(place, errorNumber, std::move(problem));
    // Only a registry that is not there yet takes the old file, and only an old file that it
    // takes needs the lock: most starts look at two names and go on.
    if (oldPath.empty() || !NothingAt(path))
        return place;
    const OldFile old = LookAtOldFile(oldPath);
    if (!old.there)
        return place;
    if (!old.refused.empty())
        return LeftAlone(std::move(place), oldPath, old);
    const RegistryFileLock lock(path, lockWait);
    if (!lock.Held())
        return Problem(place, lock.Error(),
                       "cannot lock '" + lock.Path() + "' to move '" + oldPath + "' there (" + lock.Problem() + ")");
    return MoveOldFile(std::move(place), oldPath, folder);
}
