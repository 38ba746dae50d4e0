#pragma once
// A pseudo-terminal for tests of programs at a person's terminal: the far side (master) stands
// for the person, the near side (terminal) is what the program reads and writes. It opens in
// the line mode a new terminal has (canonical input, echo); neither side is the test's
// controlling terminal. Both go with the object.

#include <cstdlib>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal()
    {
        if (terminal_ >= 0)
            close(terminal_);
        if (master_ >= 0)
            close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return master_ >= 0 && terminal_ >= 0; }
    int master() const { return master_; }
    int terminal() const { return terminal_; }

    // Lines with echo, as a shell leaves the terminal.
    bool line_mode() const
    {
        termios now{};
        return tcgetattr(terminal_, &now) == 0 && (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
    }
    // Keys one at a time without echo, as a full-screen program sets it.
    bool key_mode() const
    {
        termios now{};
        return tcgetattr(terminal_, &now) == 0 && !(now.c_lflag & ICANON) && !(now.c_lflag & ECHO);
    }

private:
    int master_ = -1;
    int terminal_ = -1;
};
