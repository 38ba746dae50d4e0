#include "host/dos/TerminalKeyboard.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

namespace dos {

namespace {

// The settings to put back wherever the program ends: its normal exit (the keyboard's
// destructor), the abort that runs no destructor (restore_terminal_now) and the signals
// that end it while their action is the default one; also while it is suspended (SIGTSTP),
// after which it continues (SIGCONT) with the keys' settings again. One terminal a process:
// the one whose settings were changed last.
struct terminal_restore {
    int descriptor = -1;
    termios saved{};
    termios keys{};  // the key-at-a-time, no-echo settings the keyboard gave it
    volatile std::sig_atomic_t armed = 0;
};
terminal_restore restore_record;

constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Whether the program may change the terminal's settings now: a program that a shell has put
// in the background would be stopped (SIGTTOU) by the change. A terminal that is not the
// program's controlling one has no foreground (tcgetpgrp fails) and may always be changed.
bool in_foreground(int descriptor) {
    const pid_t foreground = tcgetpgrp(descriptor);
    return foreground == -1 || foreground == getpgrp();
}

// Async-signal-safe: tcsetattr, signal and raise only.
void restore_and_end(int signal_number) {
    restore_terminal_now();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Continued (fg, or after any stop): the keys' settings again, once the program has the
// terminal. Async-signal-safe.
void enter_keys_again(int) {
    const int saved_errno = errno;
    if (restore_record.armed && in_foreground(restore_record.descriptor))
        tcsetattr(restore_record.descriptor, TCSANOW, &restore_record.keys);
    errno = saved_errno;
}

// Suspended (Ctrl-Z): the terminal gets its settings back for the shell, and the program
// stops as the signal's default action stops it. Async-signal-safe.
void restore_and_stop(int) {
    const int saved_errno = errno;
    if (restore_record.armed && in_foreground(restore_record.descriptor)) restore_terminal_now();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction own {};
    sigaction(SIGTSTP, &stop, &own);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    raise(SIGTSTP);
    // Continued; SIGCONT has set the keys' settings again. A program whose process group has
    // no shell left is not stopped (the kernel drops the signal), and takes them back here.
    sigaction(SIGTSTP, &own, nullptr);
    enter_keys_again(SIGCONT);
    errno = saved_errno;
}

struct signal_action {
    int number;
    void (*handler)(int);
};

constexpr signal_action stop_signals[] = {{SIGTSTP, restore_and_stop}, {SIGCONT, enter_keys_again}};

// Takes the signal when its action is still the default; a handler the program or a
// run-time tool installed stays as it is (and the program's exit path restores), and so does
// a signal the program was started with ignored.
void catch_if_default(int number, void (*handler)(int)) {
    struct sigaction now {};
    if (sigaction(number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

void release_if_ours(int number, void (*handler)(int)) {
    struct sigaction now {};
    if (sigaction(number, nullptr, &now) == 0 && now.sa_handler == handler) std::signal(number, SIG_DFL);
}

void catch_terminal_signals() {
    for (int number : ending_signals) catch_if_default(number, restore_and_end);
    for (const signal_action& stop : stop_signals) catch_if_default(stop.number, stop.handler);
}

void release_terminal_signals() {
    for (int number : ending_signals) release_if_ours(number, restore_and_end);
    for (const signal_action& stop : stop_signals) release_if_ours(stop.number, stop.handler);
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
        release_terminal_signals();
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
    termios keys = now;
    keys.c_lflag &= ~tcflag_t(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    restore_record.armed = 0;
    restore_record.descriptor = descriptor_;
    restore_record.saved = now;
    restore_record.keys = keys;
    restore_record.armed = 1;
    catch_terminal_signals();
    tcsetattr(descriptor_, TCSANOW, &keys);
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
