#include "host/win/RegistryLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "10 seconds" or "250 ms".
std::string DescribeWait(std::chrono::milliseconds wait)
{
    const long long ms = wait.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds")
                          : std::to_string(ms) + " ms";
}

// Why the lock was not taken after `wait`: how long another program held it while this one
// waited, or that this one did not wait at all (a caller tries once, without waiting, after a
// whole wait for the lock was given up).
std::string DescribeHolder(std::chrono::milliseconds wait)
{
    if (wait.count() <= 0)
        return "another program holds it, not waited for this time after an earlier wait was given up";
    return "another program has held it for " + DescribeWait(wait);
}

} // namespace

RegistryFileLock::RegistryFileLock(const std::string& registryPath, std::chrono::milliseconds wait)
{
    if (registryPath.empty())
        return;
    // Nothing is made beside a registry path that names no regular file (a device, a
    // FIFO, a folder): such a registry is refused as unreadable anyway.
    struct stat status {};
    if (stat(registryPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        Fail(EINVAL, "the registry is no regular file");
        return;
    }
    path_ = registryPath + ".lock";
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int error = errno;
        Fail(error, error == ELOOP ? "it is a symbolic link" : std::strerror(error));
        return;
    }
    struct stat lock {};
    if (fstat(fd_, &lock) != 0 || !S_ISREG(lock.st_mode)) {
        Fail(EINVAL, "not a regular file");
        return;
    }
    // A lock file that an earlier version made readable by others, who could hold the
    // lock through it, becomes private.
    if (lock.st_uid == geteuid() && (lock.st_mode & 077) != 0)
        fchmod(fd_, 0600);
    WaitForLock(wait);
}

RegistryFileLock::~RegistryFileLock()
{
    if (fd_ >= 0)
        close(fd_); // releases the lock
}

void RegistryFileLock::WaitForLock(std::chrono::milliseconds wait)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause = 1ms;
    for (;;) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK) {
            Fail(error, std::strerror(error));
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            gaveUp_ = true;
            Fail(EWOULDBLOCK, DescribeHolder(wait));
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

void RegistryFileLock::Fail(int error, std::string problem)
{
    error_ = error;
    problem_ = std::move(problem);
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}
