/*
 * Fills a FileStamp from the results of stat or fstat, shared by both entry points; either gives
 * none when the descriptor is negative, the path is empty or the call fails.
 */
#include "base/FileStamp.h"

#include <sys/stat.h>

namespace {

FileStamp StampOfFacts(const struct stat& facts)
{
    FileStamp stamp;
    stamp.identity = {static_cast<unsigned long long>(facts.st_dev), static_cast<unsigned long long>(facts.st_ino)};
    // A negative st_size is stored as 0.
    stamp.size = facts.st_size > 0 ? static_cast<std::uint64_t>(facts.st_size) : 0;
    stamp.modifiedSeconds = facts.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = facts.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

std::optional<FileStamp> StampOfDescriptor(int fd)
{
    struct stat facts {};
    if (fd < 0 || ::fstat(fd, &facts) != 0)
        return std::nullopt;
    return StampOfFacts(facts);
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat facts {};
    if (path.empty() || ::stat(path.c_str(), &facts) != 0)
        return std::nullopt;
    return StampOfFacts(facts);
}
