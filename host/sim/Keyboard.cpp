#include "host/sim/Keyboard.h"

#include "host/dos/Break.h"

namespace sim {

void keyboard::type_text(std::string_view text) {
    for (char c : text) type(static_cast<unsigned char>(c));
}

void keyboard::take_breaks() {
    while (!script_.empty() && (script_.front() == ctrl_c || script_.front() == ctrl_break)) {
        int key = script_.front();
        script_.pop_front();
        ++breaks_;
        dos::raise_break(key == ctrl_c ? dos::signal_interrupt : dos::signal_break);
    }
}

bool keyboard::key_available() {
    take_breaks();
    return true;  // a scripted key, or the default key
}

int keyboard::read_key() {
    take_breaks();
    if (script_.empty()) return default_key_;
    int key = script_.front();
    script_.pop_front();
    return key & 0xFF;
}

}  // namespace sim
