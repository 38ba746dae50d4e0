/*
 * Puts an interrupt 10h AH=5Fh handler in front of the video BIOS. It decides whether a 5F64h
 * BX=0001h display switch is refused, and returning false passes the call on to the BIOS. The
 * rules live in a `display_switch` part that the handler and the machine share. The configuration
 * entry point fills in that part after registering the handler.
 */
#include "host/sim/DisplaySwitch.h"

#include "host/sim/VideoBiosInstall.h"

#include <sstream>
#include <string>

namespace sim {

namespace {

constexpr uint16_t display_function = 0x5F64;
constexpr uint16_t switch_devices = 0x0001;
constexpr uint16_t refused_answer = 0x015F;

// A word's device set is its low byte OR its high byte: 0x0900 gives 0x09.
uint8_t device_set(uint16_t word) { return static_cast<uint8_t>((word & 0xFF) | (word >> 8)); }

// Items are split at commas and trimmed of blanks: "0x0400, 0x0900" gives two words. A blank item,
// a value above 0xFFFF or an empty text makes it false.
bool parse_words(const std::string& text, std::set<uint16_t>& words)
{
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        const auto first = item.find_first_not_of(' ');
        const auto last = item.find_last_not_of(' ');
        if (first == std::string::npos)
            return false;
        uint64_t word = 0;
        if (!parse_number(item.substr(first, last - first + 1), word) || word > 0xFFFF)
            return false;
        words.insert(static_cast<uint16_t>(word));
    }
    return !words.empty();
}

} // namespace

display_switch& install_display_switch(machine& m)
{
    // Shared by the handler and the machine part, so the counter and rules stay the same object
    // after installation.
    auto rules = std::make_shared<display_switch>();
    machine* pc = &m;
    m.services().add(0x10, 0x5F, [rules, pc](dos::rm_registers& r) {
        if (r.ax() != display_function || r.bx() != switch_devices)
            return false;
        vbe_bios* bios = video_bios_of(*pc);
        // With no video BIOS nothing counts as connected, so any word with a nonzero device set is
        // refused.
        const uint8_t connected = bios ? static_cast<uint8_t>(bios->config().support_devices >> 8) : 0;
        const uint16_t word = r.cx();
        const bool refused = rules->fail_always || rules->failing_words.count(word) != 0 ||
                             (device_set(word) & ~connected) != 0;
        if (!refused)
            return false; // the video BIOS makes the word active
        // Counts only refused switches; accepted ones reach the BIOS uncounted.
        ++rules->refused;
        r.set_ax(refused_answer);
        return true;
    });
    return m.add_part(rules);
}

void install_display_switch(machine& m, config& settings)
{
    display_switch& rules = install_display_switch(m);
    if (auto v = settings.take("display.fail_switch")) {
        if (*v == "always")
            rules.fail_always = true;
        else if (!parse_words(*v, rules.failing_words))
            settings.add_error("display.fail_switch", "expected device words (hexadecimal, comma-separated) or always");
    }
}

}  // namespace sim
