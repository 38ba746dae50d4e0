// praxotek at a person's terminal, suspended and continued as a shell's job control does it:
// the terminal is a pseudo-terminal, a small stand-in for the shell puts the program in its
// own foreground process group, and the test sends it SIGTSTP (Ctrl-Z) and SIGCONT (fg)
// while it waits for a key on its help page.

#include "ProgramRun.h"

#include "testsupport/PseudoTerminal.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 20s;

// The process's state letter from /proc (T: stopped), or 0 when it is gone.
char process_state(pid_t pid)
{
    const std::string stat = read_whole_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name_end = stat.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= stat.size() ? 0 : stat[name_end + 2];
}

// Waits until `holds` or the patience runs out; the terminal's output is read meanwhile, so
// that the program never waits for room to write.
template <class Condition> bool wait_until(int master, std::string& output, Condition holds)
{
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0)
                output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return true;
}

class TerminalSuspend : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty_.opened());
        ASSERT_TRUE(pty_.line_mode());
    }
    void TearDown() override
    {
        // A test that failed half-way leaves both running.
        if (shell_ > 0) {
            kill(program_, SIGKILL);
            kill(shell_, SIGKILL);
            waitpid(shell_, nullptr, 0);
        }
    }

    // The shell: a session of its own on the terminal, the program in a process group of its
    // own made the terminal's foreground. The shell ends with the program's exit code. Only
    // async-signal-safe calls between fork and exec.
    void start(std::vector<std::string> args)
    {
        const ProgramArguments argv(args);
        const int terminal = pty_.terminal();
        const std::string folder = folder_.path().string();
        int told[2];
        ASSERT_EQ(pipe(told), 0);
        shell_ = fork();
        ASSERT_GE(shell_, 0);
        if (shell_ == 0) {
            close(told[0]);
            if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0)
                _exit(120);
            const pid_t program = fork();
            if (program == 0) {
                setpgid(0, 0);
                // Taking the foreground from the background would stop the program.
                signal(SIGTTOU, SIG_IGN);
                tcsetpgrp(terminal, getpid());
                signal(SIGTTOU, SIG_DFL);
                if (chdir(folder.c_str()) != 0 || dup2(terminal, 0) < 0 || dup2(terminal, 1) < 0 ||
                    dup2(terminal, 2) < 0)
                    _exit(121);
                execv(argv.argv()[0], argv.argv());
                _exit(122);
            }
            setpgid(program, program);
            if (write(told[1], &program, sizeof program) != sizeof program)
                _exit(123);
            int status = 0;
            while (waitpid(program, &status, 0) < 0)
                ;
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 124);
        }
        close(told[1]);
        ASSERT_EQ(read(told[0], &program_, sizeof program_), static_cast<ssize_t>(sizeof program_));
        close(told[0]);
    }

    int shell_exit_code()
    {
        int status = 0;
        const pid_t ended = waitpid(shell_, &status, 0);
        shell_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ProgramFolder folder_;
    PseudoTerminal pty_;
    pid_t shell_ = -1;
    pid_t program_ = -1;
    std::string output_;
};

TEST_F(TerminalSuspend, ASuspendedProgramGivesTheTerminalBackAndTakesItsKeyModeAgainWhenContinued)
{
    start({"-h"});
    const auto prompts = [this] {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = output_.find("Press any key to continue.", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    ASSERT_TRUE(wait_until(pty_.master(), output_, [&] { return prompts() == 1; })) << output_;
    ASSERT_TRUE(wait_until(pty_.master(), output_, [&] { return pty_.key_mode(); })) << "waits for a key";

    // Ctrl-Z: the program stops, the terminal is the shell's again.
    ASSERT_EQ(kill(program_, SIGTSTP), 0);
    EXPECT_TRUE(wait_until(pty_.master(), output_, [&] { return process_state(program_) == 'T'; })) << "stopped";
    EXPECT_TRUE(pty_.line_mode()) << "the shell's settings while the program is stopped";

    // fg: the shell gives the program the terminal and continues it.
    ASSERT_EQ(kill(program_, SIGCONT), 0);
    EXPECT_TRUE(wait_until(pty_.master(), output_, [&] { return process_state(program_) != 'T' && pty_.key_mode(); }))
        << "key at a time and no echo again";

    // The keys still come one at a time, without a line end.
    ASSERT_EQ(write(pty_.master(), "x", 1), 1);
    EXPECT_TRUE(wait_until(pty_.master(), output_, [&] { return prompts() == 2; })) << output_;
    ASSERT_EQ(write(pty_.master(), "y", 1), 1);
    EXPECT_EQ(shell_exit_code(), 0) << output_;
    EXPECT_TRUE(pty_.line_mode()) << "the terminal's saved settings after the end";
}

} // namespace
