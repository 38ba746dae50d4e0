#include "host/dos/TerminalKeyboard.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace dos {

terminal_keyboard::terminal_keyboard(int descriptor) : descriptor_(descriptor) {}

terminal_keyboard::~terminal_keyboard() {
    if (saved_) tcsetattr(descriptor_, TCSANOW, &*saved_);
}

bool terminal_keyboard::is_terminal(int descriptor) { return isatty(descriptor) == 1; }

// Keys without echo and one at a time; the signal keys stay on.
void terminal_keyboard::enter_key_mode() {
    if (key_mode_) return;
    key_mode_ = true;
    termios now{};
    if (tcgetattr(descriptor_, &now) != 0) return;
    saved_ = now;
    now.c_lflag &= ~tcflag_t(ICANON | ECHO);
    now.c_cc[VMIN] = 1;
    now.c_cc[VTIME] = 0;
    tcsetattr(descriptor_, TCSANOW, &now);
}

bool terminal_keyboard::key_available() {
    if (ended_) return true;
    enter_key_mode();
    pollfd p{descriptor_, POLLIN, 0};
    int n = poll(&p, 1, 0);
    return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

int terminal_keyboard::read_key() {
    if (ended_) return end_of_input_key;
    enter_key_mode();
    unsigned char byte = 0;
    for (;;) {
        ssize_t n = ::read(descriptor_, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        ended_ = true;
        return end_of_input_key;
    }
}

}  // namespace dos
