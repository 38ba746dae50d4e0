/*
 * Builds the PCI functions the configuration lists and adds each to the machine's bus at the bus,
 * device and function named in its key. A function comes either from a one-line description
 * (identifiers, class code, options) or from a file of raw configuration bytes. Descriptions are
 * added before files, and adding at a taken location replaces the function, so a file key wins
 * over a description for the same location. A description is built on a function of its own and
 * reaches the bus only when every word parses. Errors are recorded per key, and the other keys are
 * still processed.
 */
#include "host/sim/PciTopologyInstall.h"

#include "base/ByteOrder.h"
#include "host/sim/RealDataFiles.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace sim {

namespace {

bool hex_value(const std::string& text, uint64_t max, uint64_t& value)
{
    // The text carries bare hex digits, without a prefix; a value above max is rejected.
    return !text.empty() && parse_number("0x" + text, value) && value <= max;
}

// E.g. "1234:abcd" gives vendor 0x1234 and device 0xABCD; text with no colon, or a part above
// 0xFFFF, fails.
bool id_pair(const std::string& text, uint16_t& vendor, uint16_t& device)
{
    const std::size_t colon = text.find(':');
    uint64_t v = 0, d = 0;
    if (colon == std::string::npos || !hex_value(text.substr(0, colon), 0xFFFF, v) ||
        !hex_value(text.substr(colon + 1), 0xFFFF, d))
        return false;
    vendor = static_cast<uint16_t>(v);
    device = static_cast<uint16_t>(d);
    return true;
}

void add_agp_registers(pci_function& f)
{
    // Stored with set and no write mask, so the program's writes leave these registers unchanged.
    f.set(0x10, 4, 0xE8000008);   // aperture base, prefetchable
    f.set(0xA4, 4, 0x1F000203);   // AGP status: 1x/2x, side-band
    f.set(0xA8, 4, 0x00000302);   // command: side-band and AGP on, 2x
    f.set(0xB0, 4, 0x0000A080);   // control: synchronization, GTLB on
    f.set(0xB4, 4, 0x00000030);   // aperture size: 64 MB
}

// Capabilities lie 16 bytes apart from 0x40 on; the last that fits starts at 0xF0.
constexpr unsigned first_capability = 0x40;
// (0xF0 - 0x40) / 0x10 + 1 = 12 entries, at 0x40, 0x50, ..., 0xF0.
constexpr unsigned last_capability = 0xF0;
constexpr unsigned capability_spacing = 0x10;

// Adds the listed capabilities; false with the reason when an identifier is malformed or
// the list does not fit into the configuration header.
bool add_capabilities(pci_function& f, const std::string& list, std::string& error)
{
    std::stringstream items(list);
    std::string item;
    unsigned offset = first_capability;
    // E.g. "caps=01,05,10" places identifiers 01, 05 and 10 at 0x40, 0x50 and 0x60; an empty item
    // between commas fails as malformed.
    while (std::getline(items, item, ',')) {
        uint64_t id = 0;
        if (!hex_value(item, 0xFF, id)) {
            error = "bad capability identifier '" + item + "' (two hexadecimal digits)";
            return false;
        }
        // Checked after the identifier, so a malformed thirteenth item reports as malformed rather
        // than as one too many.
        if (offset > last_capability) {
            error = "too many capabilities: at most " +
                    std::to_string((last_capability - first_capability) / capability_spacing + 1) + " fit";
            return false;
        }
        f.add_capability(static_cast<uint8_t>(offset), static_cast<uint8_t>(id), {0x02, 0x00, 0x00, 0x00, 0x00, 0x00});
        // Identifier 0x10 also puts a dword at 0x100, the first byte past the standard header.
        if (id == 0x10)
            f.set(0x100, 4, 0x00010001);  // an extended capability (version 1, end of list)
        offset += capability_spacing;
    }
    return true;
}

bool apply_word(pci_function& f, const std::string& word, std::string& error)
{
    uint64_t value = 0;
    bool ok = true;
    if (word == "multi") {
        // Bit 7 of the header-type byte.
        f.set(0x0E, 1, f.get(0x0E, 1) | 0x80);
    } else if (word.rfind("caps=", 0) == 0) {
        std::string why;
        ok = add_capabilities(f, word.substr(5), why);
        if (!ok)
            error = "bad option '" + word + "': " + why;
    } else if (word.rfind("rev=", 0) == 0) {
        ok = hex_value(word.substr(4), 0xFF, value);
        f.set(0x08, 1, static_cast<uint32_t>(value));
    } else if (word.rfind("irq=", 0) == 0) {
        ok = hex_value(word.substr(4), 0xFF, value);
        f.set(0x3C, 1, static_cast<uint32_t>(value));
    } else if (word.rfind("subsystem=", 0) == 0) {
        uint16_t vendor = 0, device = 0;
        ok = id_pair(word.substr(10), vendor, device);
        f.set(0x2C, 2, vendor);
        f.set(0x2E, 2, device);
    } else if (word.size() > 1 && word[0] == 'r' && word.find('=') != std::string::npos) {
        const std::size_t equals = word.find('=');
        uint64_t offset = 0;
        ok = hex_value(word.substr(1, equals - 1), 0xFFC, offset) && offset % 4 == 0 &&
             parse_number(word.substr(equals + 1), value) && value <= 0xFFFFFFFF;
        if (ok)
            f.set(static_cast<uint16_t>(offset), 4, static_cast<uint32_t>(value));
    } else {
        ok = false;
    }
    // Keeps the more specific reason add_capabilities gave.
    if (!ok && error.empty())
        error = "bad option '" + word + "'";
    return ok;
}

bool parse_location(const std::string& text, uint8_t& bus, uint8_t& device, uint8_t& function)
{
    unsigned b = 0, d = 0, f = 0;
    char tail = 0;
    // %c matches only when something follows the function number, which makes the count 4:
    // "0:31.7" passes, while "0:31.7x" and "0:32.0" fail.
    if (std::sscanf(text.c_str(), "%u:%u.%u%c", &b, &d, &f, &tail) != 3 || b > 255 || d > 31 || f > 7)
        return false;
    bus = static_cast<uint8_t>(b);
    device = static_cast<uint8_t>(d);
    function = static_cast<uint8_t>(f);
    return true;
}

}  // namespace

bool add_described_function(machine& m, uint8_t bus, uint8_t device, uint8_t function, const std::string& text,
                            std::string& error)
{
    std::stringstream words(text);
    std::string ids, class_text, word;
    uint16_t vendor = 0, device_id = 0;
    uint64_t class_code = 0;
    if (!(words >> ids >> class_text) || !id_pair(ids, vendor, device_id) ||
        !hex_value(class_text, 0xFFFFFF, class_code)) {
        error = "expected VVVV:DDDD CCCCCC and options";
        return false;
    }
    auto f = std::make_unique<pci_function>(vendor, device_id, static_cast<uint32_t>(class_code));
    // Raw command 0x0007, with I/O, memory and bus mastering on; the subsystem defaults to the
    // function's own identifiers until a subsystem= option replaces them.
    f->set(0x04, 2, 0x0007);
    f->set(0x2C, 2, vendor);
    f->set(0x2E, 2, device_id);
    if (bus == 0 && device == 0 && function == 0) {
        // The replaced host bridge keeps the configuration window.
        if (pci_function* old = m.pci().find(0, 0, 0))
            f->set(pci_bus::window_register, 4, old->get(pci_bus::window_register, 4));
    }
    if (vendor == 0x8086 && (device_id == 0x7190 || device_id == 0x7180))
        add_agp_registers(*f);
    // Options apply in order, so a later word overrides an earlier one at the same bytes.
    while (words >> word) {
        if (!apply_word(*f, word, error))
            return false;
    }
    m.pci().add(bus, device, function, std::move(f));
    return true;
}

bool add_function_from_file(machine& m, uint8_t bus, uint8_t device, uint8_t function, const std::string& path,
                            std::string& error)
{
    auto bytes = read_config_space_file(path, error);
    if (!bytes)
        return false;
    const auto& b = *bytes;
    // Identifiers come from bytes 0-3, the class from 9-11 and the header type from 0x0E; every
    // file byte then overwrites the constructor's header, while the constructor's masks stay.
    auto f = std::make_unique<pci_function>(ReadLe16(b, 0), ReadLe16(b, 2), ReadLe24(b, 9), b[0x0E]);
    for (size_t i = 0; i < b.size(); ++i)
        f->set(uint16_t(i), 1, b[i]);
    // Narrows the constructor's command mask of 0x0547 to the three low bits.
    f->set_writable(0x04, 2, 0x0007);  // the program may switch decoding and bus mastering
    m.pci().add(bus, device, function, std::move(f));
    return true;
}

namespace {

using function_adder = bool (*)(machine&, uint8_t, uint8_t, uint8_t, const std::string&, std::string&);

enum class key_value { description, file_name };

// Adds the function of every `PREFIX.B:D.F` key with `add`; a value that names a file is
// one of the machine's input files.
void add_functions(machine& m, config& settings, const std::string& prefix, function_adder add, key_value value_is)
{
    for (const auto& [key, value] : settings.take_prefixed(prefix)) {
        uint8_t bus = 0, device = 0, function = 0;
        std::string error;
        // Noted before the location is checked, so a file key with a bad location is still
        // recorded.
        if (value_is == key_value::file_name)
            m.note_input_file(key, value);
        if (!parse_location(key.substr(prefix.size()), bus, device, function))
            settings.add_error(key, "expected " + prefix + "BUS:DEVICE.FUNCTION");
        else if (!add(m, bus, device, function, value, error))
            settings.add_error(key, error);
    }
}

}  // namespace

void install_pci_topology(machine& m, config& settings)
{
    add_functions(m, settings, "pci.function.", add_described_function, key_value::description);
    add_functions(m, settings, "pci.config.", add_function_from_file, key_value::file_name);
    // Only an explicit false acts. The bit is cleared with set, which runs no write hook, so
    // update_window is called by hand; without a host bridge the flag has no effect.
    if (auto on = settings.take_flag("pci.window"); on && !*on) {
        if (pci_function* host = m.pci().find(0, 0, 0)) {
            host->set(pci_bus::window_register, 4, host->get(pci_bus::window_register, 4) & ~1u);
            m.pci().update_window();
        }
    }
}

}  // namespace sim
