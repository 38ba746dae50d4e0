#include "host/dos/TerminalKeyboard.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

namespace dos {

namespace {

// The settings to put back wherever the program ends: its normal exit (the keyboard's
// destructor), the abort that runs no destructor (restore_terminal_now) and the signals
// that end it while their action is the default one. One terminal a process: the one whose
// settings were changed last.
struct terminal_restore {
    int descriptor = -1;
    termios saved{};
    volatile std::sig_atomic_t armed = 0;
};
terminal_restore restore_record;

constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Async-signal-safe: tcsetattr, signal and raise only.
void restore_and_end(int signal_number) {
    restore_terminal_now();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Takes the signals whose action is still the default; a handler the program or a
// run-time tool installed stays as it is (and the program's exit path restores).
void catch_ending_signals() {
    for (int number : ending_signals) {
        struct sigaction now {};
        if (sigaction(number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = restore_and_end;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
    }
}

void release_ending_signals() {
    for (int number : ending_signals) {
        struct sigaction now {};
        if (sigaction(number, nullptr, &now) == 0 && now.sa_handler == restore_and_end) std::signal(number, SIG_DFL);
    }
}

}  // namespace

void restore_terminal_now() {
    if (restore_record.armed) tcsetattr(restore_record.descriptor, TCSANOW, &restore_record.saved);
}

terminal_keyboard::terminal_keyboard(int descriptor) : descriptor_(descriptor) {}

terminal_keyboard::~terminal_keyboard() {
    if (!saved_) return;
    tcsetattr(descriptor_, TCSANOW, &*saved_);
    if (restore_record.armed && restore_record.descriptor == descriptor_) {
        restore_record.armed = 0;
        release_ending_signals();
    }
}

bool terminal_keyboard::is_terminal(int descriptor) { return isatty(descriptor) == 1; }

// Keys without echo and one at a time; the signal keys stay on.
void terminal_keyboard::enter_key_mode() {
    if (key_mode_) return;
    key_mode_ = true;
    termios now{};
    if (tcgetattr(descriptor_, &now) != 0) return;
    saved_ = now;
    restore_record.armed = 0;
    restore_record.descriptor = descriptor_;
    restore_record.saved = now;
    restore_record.armed = 1;
    catch_ending_signals();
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
