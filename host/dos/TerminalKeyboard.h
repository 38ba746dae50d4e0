#pragma once
// The keyboard of a person at a terminal: keys come from standard input without echo and
// without waiting for a line end. The terminal keeps its signal keys, so Ctrl-C raises
// SIGINT and Ctrl-\ raises SIGQUIT (the break signals of Break.h). When standard input is
// not a terminal its bytes are read as they come; once it ends every read gives Esc, so
// that no run waits for ever. The terminal's settings are put back when the keyboard goes,
// when the program aborts (restore_terminal_now) and when a signal whose action is the
// default one ends it. As full-screen terminal programs do, the keyboard also gives the
// terminal back while the program is suspended (Ctrl-Z, SIGTSTP) and takes its key mode
// again when the program continues (SIGCONT).

#include <optional>

#include <termios.h>

namespace dos {

// Puts back the settings of the terminal a keyboard changed, if any (async-signal-safe).
void restore_terminal_now();

class terminal_keyboard {
public:
    static constexpr int end_of_input_key = 0x1B;

    explicit terminal_keyboard(int descriptor = 0);
    ~terminal_keyboard();
    terminal_keyboard(const terminal_keyboard&) = delete;
    terminal_keyboard& operator=(const terminal_keyboard&) = delete;

    // Whether the descriptor is a terminal (a person may be typing).
    static bool is_terminal(int descriptor = 0);

    bool key_available();
    int read_key();

private:
    void enter_key_mode();

    int descriptor_;
    bool ended_ = false;
    bool key_mode_ = false;
    std::optional<termios> saved_;
};

}  // namespace dos
