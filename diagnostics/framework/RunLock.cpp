/*
 * Lets only one run use a folder, through exclusive flock locks that do not wait. lock_run_folder
 * keeps a descriptor of the current folder in folder_lock until release_run_locks closes it.
 * lock_run_log locks the log's own descriptor, so that lock goes with the log. A failure returns a
 * finished sentence, which tells a lock held elsewhere (EWOULDBLOCK) apart from any other error.
 */
#include "diagnostics/framework/RunLock.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// -1 while no folder lock is held; release_run_locks always puts it back to -1.
int folder_lock = -1; // the current folder, locked

std::string current_folder()
{
    char path[PATH_MAX];
    // The folder's name appears only in messages; when it cannot be read, "." is shown instead.
    return ::getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

// flock without waiting; errno set when it fails.
bool lock_now(int fd)
{
    int result;
    // The call is retried only when a signal interrupted it. With LOCK_NB, a lock held by another
    // run fails with EWOULDBLOCK instead of blocking.
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

std::string busy_or_why(const char* what, const std::string& name, int error)
{
    if (error == EWOULDBLOCK)
        return "Error: Another run of PRAXOTEK is using the " + std::string(what) + " " + name +
               "; this run ends without writing anything.\n";
    return "Error: The " + std::string(what) + " " + name + " cannot be locked for this run (" +
           std::strerror(error) + "); it ends without writing anything.\n";
}

} // namespace

bool lock_run_folder(std::string& why)
{
    // Any earlier folder lock is dropped first, so calling this again in one process does not leak
    // the old descriptor.
    release_run_locks();
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = busy_or_why("folder", current_folder(), errno);
        return false;
    }
    if (!lock_now(fd)) {
        // The message is built before close, because close may overwrite errno.
        why = busy_or_why("folder", current_folder(), errno);
        ::close(fd);
        return false;
    }
    folder_lock = fd;
    return true;
}

bool lock_run_log(int fd, const char* name, std::string& why)
{
    // The lock belongs to the log's own open file: it goes when the log is closed.
    if (lock_now(fd))
        return true;
    why = busy_or_why("log file", name ? name : "", errno);
    return false;
}

void release_run_locks()
{
    if (folder_lock >= 0)
        ::close(folder_lock);
    folder_lock = -1;
}
