#include "host/win/Launcher.h"

#include "base/ProgramStart.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ScopedProgramLauncher* g_launcher = nullptr;

// The program file argv[0] names: itself when it holds a slash, else the first executable
// of that name on PATH; empty when there is none.
std::string FindProgram(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string file = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(file.c_str(), X_OK) == 0)
            return file;
        start = end + 1;
    }
    return {};
}

// Writes the whole buffer, retrying on interruption.
void WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Forks twice so that the started program is not our child and leaves no zombie; a pipe
// that closes on exec tells whether the exec succeeded.
bool SpawnDetached(const std::string& file, const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        return false;
    pid_t child = fork();
    if (child < 0) {
        close(status[0]);
        close(status[1]);
        return false;
    }
    if (child == 0) {
        close(status[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            // The started program takes SIGPIPE and SIGXFSZ as a shell would give them.
            RestoreIgnoredSignals();
            execv(file.c_str(), args.data());
            int error = errno;
            WriteAll(status[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0) {
            int error = errno;
            WriteAll(status[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(status[1]);
    int waited = 0;
    while (waitpid(child, &waited, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n;
    do
        n = read(status[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
    close(status[0]);
    return n == 0;
}

} // namespace

bool StartProgram(const std::vector<std::string>& argv)
{
    if (g_launcher != nullptr) {
        g_launcher->calls_.push_back(argv);
        return g_launcher->launcher_ ? g_launcher->launcher_(argv) : false;
    }
    if (argv.empty())
        return false;
    const std::string file = FindProgram(argv[0]);
    if (file.empty())
        return false;
    return SpawnDetached(file, argv);
}

void ShowDocument(const std::string& path)
{
    const std::string argument = !path.empty() && path[0] != '/' ? "./" + path : path;
    if (!StartProgram({DocumentOpener, argument})) {
        std::fprintf(stdout, "%s\n", path.c_str());
        std::fflush(stdout);
    }
}

ScopedProgramLauncher::ScopedProgramLauncher(ProgramLauncher launcher)
    : launcher_(std::move(launcher)), previous_(g_launcher)
{
    g_launcher = this;
}

ScopedProgramLauncher::~ScopedProgramLauncher() { g_launcher = previous_; }
