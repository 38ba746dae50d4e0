/*
 * Gives the registry's file operations over the file system. StampOf turns stat data into a
 * FileStamp, and ErrorFromErrno maps an errno to a registry result code. ReadWhole reads the file
 * through ReadRegularTextFile within RegistryFileLimit, WriteFileWhole rewrites it through
 * FileReplacement, and MakePrivateFile creates an empty 0600 file.
 */
#include "host/win/RegistryFile.h"

#include "base/RegularFile.h"
#include "host/win/FileReplacement.h"
#include "host/win/Registry.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace registry __attribute__((visibility("hidden"))) {

FileStamp StampOf(const struct stat& st)
{
    // Times are kept in nanoseconds, so two rewrites within the same second still give different
    // stamps.
    return FileStamp{true,
                     st.st_dev,
                     st.st_ino,
                     st.st_size,
                     st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

LONG ErrorFromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    // Every errno not listed above becomes ERROR_WRITE_FAULT.
    default:
        return ERROR_WRITE_FAULT;
    }
}

bool ReadWhole(const std::string& path, std::string& text, std::string& error)
{
    RegularTextRead file = ReadRegularTextFile(path, RegistryFileLimit);
    if (!file.Ok()) {
        error = DescribeRegularFileStatus(path, file.status, RegistryFileLimit, file.errorNumber);
        return false;
    }
    text = std::move(file.text);
    return true;
}

LONG WriteFileWhole(const std::string& path, const std::string& text, std::string& why)
{
    // A registry made here is the user's own, also at the end of a link.
    FileReplacement::Options options;
    options.newFileMode = 0600;
    FileReplacement file(path, options);
    if (file.Write(text) && file.Commit())
        return ERROR_SUCCESS;
    // The message and the error number come from whichever of Write or Commit failed.
    why = file.Error();
    return ErrorFromErrno(file.ErrorNumber());
}

void MakePrivateFile(const std::string& path)
{
    // O_EXCL leaves an existing file untouched, and O_NOFOLLOW refuses a link as the last path
    // step; a failed open is ignored.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

} // namespace registry
