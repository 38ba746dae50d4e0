#include "base/ProgramStart.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF; }

void SetAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

bool PrepareProgramStart()
{
    // From 0 up: a closed descriptor is the lowest free one once those below it are open, so
    // the open takes its number.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (IsOpen(descriptor))
            continue;
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened != descriptor) {
            if (opened >= 0)
                close(opened);
            return false;
        }
    }
    for (int signal : kIgnoredSignals)
        SetAction(signal, SIG_IGN);
    return true;
}

void RestoreIgnoredSignals()
{
    for (int signal : kIgnoredSignals)
        SetAction(signal, SIG_DFL);
}
