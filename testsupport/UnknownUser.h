#pragma once
// A user the user database does not know: a child process that runs as a user and group id
// with no entry in it (no passwd line, hence no home folder there), as on a machine whose
// users come from a directory service that is down. Only root can become another user, so
// tests that need one skip elsewhere.

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace testsupport {

// An id above the usual ones that names neither a user nor a group; none when every tried id
// is taken.
inline std::optional<unsigned> UnknownUserId()
{
    for (unsigned id = 64000; id < 65000; ++id)
        if (!getpwuid(id) && !getgrgid(id))
            return id;
    return std::nullopt;
}

// Whether this process may become the unknown user (it runs as root and one is free).
inline bool CanRunAsUnknownUser() { return geteuid() == 0 && UnknownUserId().has_value(); }

// After setuid with PR_SET_KEEPCAPS: keeps only root's right to pass the file permission
// checks (CAP_DAC_OVERRIDE), for this process and, as an ambient right, for a program it
// starts, where the system gives it; elsewhere the process stays as any user is.
inline void KeepFileAccessRight()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    data[0].effective = data[0].permitted = data[0].inheritable = 1u << CAP_DAC_OVERRIDE;
    if (syscall(SYS_capset, &header, data) == 0)
        prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_DAC_OVERRIDE, 0, 0);
}

// How the unknown user meets the file system: as any user, or passing every permission check
// as root does where the system allows it (so that it can start a program of a build folder
// only root may enter, as a checkout made by mktemp -d is).
enum class UnknownUserFiles { AsAnyUser, AsRoot };

// Runs `body` in a child process that has become the unknown user (its groups dropped); the
// value `body` returns is the child's exit status, which this returns (-1: no child, or the
// child did not end normally; 126: it could not become that user). The child ends with
// _exit, so that nothing of the test process's exit runs twice.
inline int RunAsUnknownUser(const std::function<int()>& body, UnknownUserFiles files = UnknownUserFiles::AsAnyUser)
{
    const std::optional<unsigned> id = UnknownUserId();
    if (!id)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const bool asRoot = files == UnknownUserFiles::AsRoot;
        if (asRoot)
            prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0);
        if (setgroups(0, nullptr) != 0 || setgid(*id) != 0 || setuid(*id) != 0)
            _exit(126);
        if (asRoot)
            KeepFileAccessRight();
        prctl(PR_SET_DUMPABLE, 1); // as a process started by this user would be
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace testsupport
