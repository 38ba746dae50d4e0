#pragma once
// A user the user database does not know: a child process that runs as a user and group id
// with no entry in it (no passwd line, hence no home folder there), as on a machine whose
// users come from a directory service that is down. Only root can become another user, so
// tests that need one skip elsewhere.

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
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

// Runs `body` in a child process that has become the unknown user (its groups dropped); the
// value `body` returns is the child's exit status, which this returns (-1: no child, or the
// child did not end normally). The child ends with _exit, so that nothing of the test
// process's exit runs twice.
inline int RunAsUnknownUser(const std::function<int()>& body)
{
    const std::optional<unsigned> id = UnknownUserId();
    if (!id)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(*id) != 0 || setuid(*id) != 0)
            _exit(126);
        prctl(PR_SET_DUMPABLE, 1); // as a process started by this user would be
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace testsupport
