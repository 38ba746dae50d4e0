/*
 * Turns the key script into answers for the status check and the read. Each call runs every hook
 * first, then turns any Ctrl-C or Ctrl-Break entries at the front of the script into break signals
 * before it looks at a key.
 */
#include "host/sim/Keyboard.h"

#include "host/dos/Break.h"

namespace sim {

void keyboard::type_text(std::string_view text) {
    for (char c : text) type(static_cast<unsigned char>(c));
}

void keyboard::take_breaks() {
    // Only breaks at the front are taken, so a break queued behind an ordinary key stays until
    // that key has been read.
    while (!script_.empty() && (script_.front() == ctrl_c || script_.front() == ctrl_break)) {
        int key = script_.front();
        script_.pop_front();
        dos::raise_break(key == ctrl_c ? dos::signal_interrupt : dos::signal_break);
    }
}

void keyboard::run_hooks(bool reading) {
    for (auto& hook : hooks_) hook(reading);
}

bool keyboard::key_available() {
    run_hooks(false);
    take_breaks();
    if (script_.empty() && terminal_) return terminal_->key_available();
    return true;  // a scripted key, or the default key
}

int keyboard::read_key() {
    run_hooks(true);
    take_breaks();
    if (script_.empty()) return terminal_ ? terminal_->read_key() : default_key_;
    int key = script_.front();
    script_.pop_front();
    // The key is masked to a byte, so a scripted value above 0xFF comes back as its low byte, e.g.
    // 0x141 reads as 0x41.
    return key & 0xFF;
}

}  // namespace sim
