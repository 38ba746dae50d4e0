// The start every program makes: closed standard streams opened on /dev/null, and writes to a
// broken pipe or past the file-size limit failing instead of killing the program. Each case
// runs in a child process, whose descriptors and signals it may change.

#include "base/ProgramStart.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit status of a child that closes the descriptors, then runs `check` (which answers 0
// when all held, else the number of what failed); -1 when it died of a signal.
int InChild(const std::vector<int>& closed, const std::function<int()>& check)
{
    const pid_t child = fork();
    if (child == 0) {
        for (int descriptor : closed)
            close(descriptor);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsDevNull(int descriptor)
{
    struct stat opened {}, devNull {};
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode) &&
           opened.st_rdev == devNull.st_rdev;
}

bool Ignored(int signal)
{
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

struct ClosedStreams {
    const char* name;
    std::vector<int> closed;
};

class ProgramStart : public ::testing::TestWithParam<ClosedStreams> {};

// Whichever streams are closed, they are /dev/null afterwards (0 for reading, 1 and 2 for
// writing), and the next file opened gets descriptor 3 or above.
TEST_P(ProgramStart, ClosedStreamsAreOpenedOnDevNull)
{
    const std::vector<int> closed = GetParam().closed;
    EXPECT_EQ(InChild(closed, [&] {
                  if (!PrepareProgramStart())
                      return 1;
                  for (int descriptor : closed) {
                      if (!IsDevNull(descriptor))
                          return 2;
                      const int mode = fcntl(descriptor, F_GETFL) & O_ACCMODE;
                      if (mode != (descriptor == 0 ? O_RDONLY : O_WRONLY))
                          return 3;
                  }
                  const int file = open("/dev/null", O_RDONLY);
                  return file > 2 ? 0 : 4;
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Streams, ProgramStart,
                         ::testing::Values(ClosedStreams{"None", {}}, ClosedStreams{"Input", {0}},
                                           ClosedStreams{"Output", {1}}, ClosedStreams{"Error", {2}},
                                           ClosedStreams{"OutputAndError", {1, 2}},
                                           ClosedStreams{"All", {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStartSignals, AWriteToABrokenPipeFailsWithEpipe)
{
    EXPECT_EQ(InChild({}, [] {
                  if (!PrepareProgramStart() || !Ignored(SIGPIPE))
                      return 1;
                  int ends[2];
                  if (pipe(ends) != 0)
                      return 2;
                  close(ends[0]);
                  errno = 0;
                  return write(ends[1], "x", 1) == -1 && errno == EPIPE ? 0 : 3;
              }),
              0);
}

TEST(ProgramStartSignals, AWritePastTheFileSizeLimitFailsWithEfbig)
{
    const std::string folder = std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp";
    std::string path = folder + "/programstart.XXXXXX";
    const int file = mkstemp(path.data());
    ASSERT_GE(file, 0) << path;
    EXPECT_EQ(InChild({}, [file] {
                  if (!PrepareProgramStart() || !Ignored(SIGXFSZ))
                      return 1;
                  rlimit limit{};
                  getrlimit(RLIMIT_FSIZE, &limit);
                  limit.rlim_cur = 4;
                  if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                      return 2;
                  if (write(file, "abcd", 4) != 4)
                      return 3;
                  errno = 0;
                  return write(file, "e", 1) == -1 && errno == EFBIG ? 0 : 4;
              }),
              0);
    close(file);
    unlink(path.c_str());
}

TEST(ProgramStartSignals, AChildGetsTheDefaultActionsBack)
{
    EXPECT_EQ(InChild({}, [] {
                  if (!PrepareProgramStart())
                      return 1;
                  RestoreIgnoredSignals();
                  return !Ignored(SIGPIPE) && !Ignored(SIGXFSZ) ? 0 : 2;
              }),
              0);
}

} // namespace
