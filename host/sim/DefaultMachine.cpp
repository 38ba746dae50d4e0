/*
 * Builds a simulated PC from a configuration and can install it as the host/dos backend.
 * `build_machine` reads the memory sizes first, because they are constructor options. It then
 * reads the PCI identifiers for the topology and the DOS, clock, keyboard, CPU and DPMI keys, and
 * runs each device installer in a fixed order. Each key is taken from the configuration as it is
 * read, and the machine is returned only if the configuration holds no errors at the end.
 * `install_default_machine` loads the file named by PRAXOTEK_SIM, builds the machine, may attach
 * the terminal as its keyboard, and hands ownership to the backend while returning a raw pointer.
 */
#include "host/sim/DefaultMachine.h"

#include "base/AsciiCase.h"
#include "host/dos/Backend.h"
#include "host/sim/DisplaySwitch.h"
#include "host/sim/GraphicsFaultsInstall.h"
#include "host/sim/DisplayInstall.h"
#include "host/sim/FramePictures.h"
#include "host/sim/GraphicsInstall.h"
#include "host/sim/MessagePortInstall.h"
#include "host/sim/MonitorInstall.h"
#include "host/sim/PciTopologyInstall.h"
#include "host/sim/ProcessorInstall.h"
#include "host/sim/TextScreenDump.h"
#include "host/sim/Topology.h"
#include "host/sim/VideoBiosInstall.h"
#include "host/sim/VideoModes.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

namespace {

// Splits the text at its first colon and prefixes each half with 0x, so "8086:1234" gives vendor
// 0x8086 and device 0x1234.
bool parse_ids(const std::string& text, uint16_t& vendor, uint16_t& device) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    uint64_t v = 0, d = 0;
    if (!parse_number("0x" + text.substr(0, colon), v) || !parse_number("0x" + text.substr(colon + 1), d)) return false;
    // The outputs are written only after both halves parse and fit in 16 bits, so a failure leaves
    // the caller's defaults untouched.
    if (v > 0xFFFF || d > 0xFFFF) return false;
    vendor = static_cast<uint16_t>(v);
    device = static_cast<uint16_t>(d);
    return true;
}

// A missing key keeps the topology defaults, and "none" only clears `present`. A malformed value
// records an error and leaves the identifiers as they were.
void take_device_ids(config& c, const std::string& key, uint16_t& vendor, uint16_t& device, bool& present) {
    auto v = c.take(key);
    if (!v) return;
    if (*v == "none") {
        present = false;
        return;
    }
    if (!parse_ids(*v, vendor, device)) c.add_error(key, "expected VVVV:DDDD (hexadecimal) or none");
}

void take_dos(config& c, machine& m) {
    if (auto v = c.take("dos.version")) {
        unsigned major = 0, minor = 0;
        char extra = 0;
        // The trailing %c makes any extra text return 3, and %2u stops the minor at two digits.
        // The size test demands exactly two characters after the dot: "6.22" gives 6 and 22, while
        // "6.2" and "6.222" are rejected.
        if (std::sscanf(v->c_str(), "%u.%2u%c", &major, &minor, &extra) == 2 && major < 256 &&
            v->size() == v->find('.') + 3)
            m.dos().version_major = static_cast<uint8_t>(major), m.dos().version_minor = static_cast<uint8_t>(minor);
        else
            c.add_error("dos.version", "expected MAJOR.MM, such as 6.22");
    }
    // True clears bit 0x0004 of the DPMI version flags and false sets it; a missing key leaves the
    // flags alone.
    if (auto v = c.take_flag("dos.true_dos_mode")) {
        if (*v) m.dpmi().version.flags &= ~0x0004u;
        else m.dpmi().version.flags |= 0x0004u;
    }
    if (auto v = c.take("dos.emm_driver")) {
        if (*v != "none") {
            // Stored upper case because `dos_services::open_read` upper-cases a name before
            // looking it up in `devices`. A name must be 1 to 8 characters.
            const std::string upper = AsciiUppered(*v);
            if (upper.empty() || upper.size() > 8) c.add_error("dos.emm_driver", "expected a device name or none");
            else m.dos().devices.insert(upper);
        }
    }
    if (auto v = c.take("dos.drive")) {
        // The letter becomes a 0-based drive number: "c" gives 'C' - 'A' = 2, the same numbering
        // as `dos_services::current_drive`.
        if (v->size() == 1 && IsAsciiLetter((*v)[0]))
            m.dos().current_drive = static_cast<uint8_t>(AsciiUpper((*v)[0]) - 'A');
        else
            c.add_error("dos.drive", "expected a drive letter");
    }
    if (auto v = c.take_number("dos.sectors_per_cluster", 1, 0xFFFE)) m.dos().sectors_per_cluster = uint16_t(*v);
    if (auto v = c.take_number("dos.bytes_per_sector", 1, 0xFFFF)) m.dos().bytes_per_sector = uint16_t(*v);
    if (auto v = c.take_number("dos.free_clusters", 0, 0xFFFF)) m.dos().free_clusters = uint16_t(*v);
    if (auto v = c.take_number("dos.total_clusters", 0, 0xFFFF)) m.dos().total_clusters = uint16_t(*v);
}

// The month must already be 1 to 12, since it indexes `days[month - 1]`. The leap rule makes 2000
// a leap year and 1900 not.
int days_in_month(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A date and time of day that exists: 1980-2099 (the DOS calendar), the month's own days.
bool real_date_time(const dos::date_time& t) {
    // The month range is tested before `days_in_month` is called, and && stops at the first false,
    // so the array is never indexed out of range.
    return t.year >= 1980 && t.year <= 2099 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= days_in_month(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60;
}

void take_clock(config& c, machine& m) {
    if (auto v = c.take("clock.start")) {
        dos::date_time t;
        char extra = 0;
        // Exactly six fields must match; any character after the seconds fills %c and makes the
        // count 7. A day past its month's end also fails through `real_date_time`.
        if (std::sscanf(v->c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                        &extra) == 6 &&
            real_date_time(t))
            m.clock().set_start(t);
        else
            c.add_error("clock.start", "expected a date and time that exist, YYYY-MM-DD HH:MM:SS (1980-2099)");
    }
    if (auto v = c.take_number("clock.step_us", 1, 1000000)) m.clock().set_step_us(uint32_t(*v));
}

void take_keyboard(config& c, machine& m) {
    for (const auto& [key, value] : c.take_prefixed("keyboard.at.")) {
        uint64_t ms = 0;
        std::vector<int> keys;
        // The text after the prefix is the time in milliseconds: "keyboard.at.1500" schedules its
        // keys at 1500 * 1000 = 1,500,000 µs. The 32-bit limit keeps the product well inside 64
        // bits.
        if (!parse_number(key.substr(std::string("keyboard.at.").size()), ms) || ms > 0xFFFFFFFF)
            c.add_error(key, "expected keyboard.at.MILLISECONDS");
        else if (!parse_key_script(value, keys))
            c.add_error(key, "malformed escape");
        else
            m.clock().schedule(ms * 1000, [&m, keys] {
                for (int k : keys) m.keys().type(k);
            });
    }
    if (auto v = c.take("keyboard.keys")) {
        // Marked before parsing, so even a malformed script stops `install_default_machine` from
        // attaching the terminal keyboard. The keys are typed at once, ahead of any scheduled
        // ones.
        m.keys().script_set = true;
        std::vector<int> keys;
        if (parse_key_script(*v, keys))
            for (int k : keys) m.keys().type(k);
        else
            c.add_error("keyboard.keys", "malformed escape");
    }
    if (auto v = c.take("keyboard.default")) {
        std::vector<int> keys;
        // The value must parse to exactly one key below 0x100 that is not Ctrl-C. An escape such
        // as \x41 counts as one key.
        if (parse_key_script(*v, keys) && keys.size() == 1 && keys[0] < 0x100 && keys[0] != keyboard::ctrl_c)
            m.keys().set_default_key(keys[0]);
        else
            c.add_error("keyboard.default", "expected one key");
    }
}

// Device installers, in order. Each device model of host/sim adds its line here.
void install_devices(machine& m, config& c) {
    install_pci_topology(m, c);
    install_processor(m, c);
    install_graphics(m, c);
    install_graphics_faults(m, c);
    install_video_modes(m, c);   // before the rest of the video BIOS, which shares its state
    install_video_bios(m, c);
    install_monitor(m, c);
    install_message_port(m, c);
    install_display_switch(m, c);  // in front of the video BIOS's 5F64h
    install_text_screen_dump(m, c);  // after every installer that reads a file
    // `install_display_engine` returns early when `graphics_of` finds no device, so it has to come
    // after `install_graphics`.
    install_display_engine(m, c);
    install_frame_pictures(m, c);
}

}  // namespace

// Keys are appended to `keys` and never cleared. On false, the vector holds whatever was parsed
// before the bad escape.
bool parse_key_script(const std::string& text, std::vector<int>& keys) {
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // A caret is special only before C or B, so "^A" gives the two keys '^' and 'A'.
        if (ch == '^' && i + 1 < text.size() && (text[i + 1] == 'C' || text[i + 1] == 'B')) {
            keys.push_back(text[++i] == 'C' ? keyboard::ctrl_c : keyboard::ctrl_break);
        } else if (ch == '\\') {
            // A backslash as the last character is malformed.
            if (++i >= text.size()) return false;
            switch (text[i]) {
            case 'n': keys.push_back('\n'); break;
            case 'r': keys.push_back('\r'); break;
            case 't': keys.push_back('\t'); break;
            case 'e': keys.push_back(0x1B); break;
            case 's': keys.push_back(' '); break;
            case '\\': keys.push_back('\\'); break;
            case '^': keys.push_back('^'); break;
            case 'x': {
                uint64_t v = 0;
                // \x needs two more characters after the x, and exactly those two are read as
                // hexadecimal: "\x41" gives 0x41, and i then skips both digits.
                if (i + 2 >= text.size() || !parse_number("0x" + text.substr(i + 1, 2), v)) return false;
                keys.push_back(static_cast<int>(v));
                i += 2;
                break;
            }
            default: return false;
            }
        } else {
            // Cast through unsigned char so bytes above 0x7F become 128 to 255 rather than
            // negative numbers.
            keys.push_back(static_cast<unsigned char>(ch));
        }
    }
    return true;
}

// Conventional memory must be 128 to 640 KiB and extended memory 1 MiB to 1023 MiB. These are read
// before the machine exists because the constructor takes them.
std::unique_ptr<machine> build_machine(config& c, std::string& error, std::vector<dos::run_file> program_files) {
    machine_options options;
    if (auto v = c.take_number("memory.conventional_kb", 128, 640)) options.conventional_kb = uint32_t(*v);
    if (auto v = c.take_number("memory.extended_kb", 1024, 1023 * 1024)) options.extended_kb = uint32_t(*v);
    auto m = std::make_unique<machine>(options);
    // The configuration's own file is recorded as an input under the variable's name when the
    // configuration came from a file.
    if (!c.source().empty()) m->note_input_file("PRAXOTEK_SIM", c.source());
    m->set_program_files(std::move(program_files));

    topology_ids ids;
    take_device_ids(c, "pci.host_bridge", ids.host_bridge_vendor, ids.host_bridge_device, ids.host_bridge_present);
    take_device_ids(c, "pci.graphics", ids.graphics_vendor, ids.graphics_device, ids.graphics_present);
    // The topology is installed before the DOS, clock and device keys, so the device installers
    // run on a machine that already has its PCI identifiers.
    install_topology(*m, ids);

    take_dos(c, *m);
    take_clock(c, *m);
    take_keyboard(c, *m);
    if (auto v = c.take_number("cpu.tsc_mhz", 1, 100000)) m->cpu().tsc_mhz = uint32_t(*v);
    if (auto v = c.take_number("dpmi.block_offset", 0, 4095)) m->dpmi().set_block_offset(uint32_t(*v));

    install_devices(*m, c);

    // Errors from every stage are reported together, joined by newlines: "a" and "b" become
    // "a\nb". The half-built machine is then discarded.
    auto errors = c.errors();
    if (!errors.empty()) {
        error.clear();
        for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return m;
}

std::unique_ptr<machine> build_default_machine() {
    config none;
    std::string error;
    // An empty configuration gives every default; the error text is not returned.
    return build_machine(none, error);
}

machine* install_default_machine(std::string& error, std::vector<dos::run_file> program_files) {
    config settings;
    // An empty variable counts as unset, so the defaults are built.
    if (const char* path = std::getenv("PRAXOTEK_SIM"); path != nullptr && *path != '\0') {
        auto loaded = config::load_file(path, error);
        if (!loaded) {
            error = "PRAXOTEK_SIM: " + error;
            return nullptr;
        }
        settings = std::move(*loaded);
    }
    auto m = build_machine(settings, error, std::move(program_files));
    if (!m) {
        // Build errors are prefixed with the file's path, just as load errors are prefixed with
        // the variable's name.
        if (const char* path = std::getenv("PRAXOTEK_SIM")) error = std::string(path) + ": " + error;
        return nullptr;
    }
    // A person at the terminal and no key script: the keys are theirs.
    if (!m->keys().script_set && dos::terminal_keyboard::is_terminal(0))
        m->keys().read_terminal(std::make_unique<dos::terminal_keyboard>(0));
    // The pointer is taken before the move, because `m` is empty afterwards and the backend then
    // owns the machine.
    machine* raw = m.get();
    dos::install_backend(std::move(m));
    return raw;
}

}  // namespace sim
