#pragma once
// The simulated keyboard: a script of keys typed in order. Once the script is used up it
// answers every status check with "a key waits" and every read with the default key
// (by default 'y'), so that no run waits for ever. Ctrl-C (3) and Ctrl-Break in the script
// are not keys: when a status check or a read reaches one, it is taken from the script and
// the break signal is raised (SIGINT for Ctrl-C, SIGQUIT for Ctrl-Break).

#include "host/dos/TerminalKeyboard.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace sim {

class keyboard {
public:
    static constexpr int ctrl_c = 0x03;
    static constexpr int ctrl_break = 0x100;

    void type(int key) { script_.push_back(key); }
    void type_text(std::string_view text);
    void clear() { script_.clear(); }
    size_t pending() const { return script_.size(); }

    void set_default_key(int key) { default_key_ = key & 0xFF; }
    int default_key() const { return default_key_; }

    // kbhit and getch without echo; both may raise the break signal.
    bool key_available();
    int read_key();

    // Once the script is used up, keys come from the terminal of a person instead of the
    // default key.
    void read_terminal(std::unique_ptr<dos::terminal_keyboard> terminal) { terminal_ = std::move(terminal); }
    bool reads_terminal() const { return terminal_ != nullptr; }
    // Whether the configuration gave a key script (keyboard.keys).
    bool script_set = false;

    // Runs before every status check and read (the frame pictures look at the screen);
    // `reading` is true for a read, which waits until there is a key.
    void on_call(std::function<void(bool reading)> hook) { hooks_.push_back(std::move(hook)); }

private:
    void take_breaks();

    void run_hooks(bool reading);

    std::deque<int> script_;
    std::unique_ptr<dos::terminal_keyboard> terminal_;
    std::vector<std::function<void(bool)>> hooks_;
    int default_key_ = 'y';
};

}  // namespace sim
