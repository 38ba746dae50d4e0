/*
 * Builds a capability cursor for one function, reading the status register through the ports and
 * every capability through the memory-mapped window. The constructor calls advance while count is
 * 0, when next (0x34 at start) names the capabilities pointer itself, then sets count so later
 * advances follow next pointers. After the walk it stores count and express_count and rereads the
 * first capability so that id and next stand on it.
 */
#include "diagnostics/platform/PcieCapabilityCursor.h"

#include "diagnostics/platform/PciConfig.h"
#include "diagnostics/platform/PcieWindow.h"

namespace {
constexpr uint8_t capabilities_pointer = 0x34;
constexpr uint8_t express_id = 0x10;
constexpr uint16_t status_capability_list = 0x0010;
constexpr unsigned max_steps = 256;
}  // namespace

pcie_capability_cursor::pcie_capability_cursor(uint16_t b, uint16_t d, uint16_t f)
    : bus(b), device(d), function(f) {
    uint32_t address = 0;
    if (pcie_window_address(b, d, f, &address)) window = address;
    pci_read_config_word(b, d, f, 0x06, &status);
    uint8_t s = state();
    if (s == 255 || s == 254) return;
    if ((status & status_capability_list) == 0) {
        next = 0;
        return;
    }
    uint16_t total = 0, express = 0;
    // Read before the first advance: with a zero pointer the walk is skipped and total stays 0.
    bool listed = (read_byte(capabilities_pointer) & 0xFC) != 0;
    advance();  // the first step reads the capabilities pointer
    if (listed) {
        total = 1;
        express = id == express_id ? 1 : 0;
        count = total;  // from here on `advance` follows next pointers
        // max_steps ends the walk after 256 capabilities, so a list whose next pointers loop still
        // stops.
        for (unsigned steps = 1; next != 0 && steps < max_steps; ++steps) {
            advance();
            ++total;
            if (id == express_id) ++express;
            count = total;
        }
    }
    count = total;
    express_count = express;
    // Stand on the first capability.
    id = 0;
    next = 0;
    if (total != 0) {
        uint8_t first = read_byte(capabilities_pointer) & 0xFC;
        read_capability(first);
    }
}

uint8_t pcie_capability_cursor::state() const {
    if (window == 0) return 255;
    uint16_t vendor = 0;
    pcie_read_word(window, 0, &vendor);
    if (vendor == 0xFFFF) return 254;
    // count is 0 before the walk as well as after one that found nothing, so during construction a
    // reachable function reads as 1.
    return count == 0 ? 1 : 0;
}

uint8_t pcie_capability_cursor::read_byte(uint8_t offset) const {
    uint16_t word = 0;
    pcie_read_word(window, offset & 0xFE, &word);
    return static_cast<uint8_t>((offset & 1) ? word >> 8 : word);
}

void pcie_capability_cursor::read_capability(uint8_t offset) {
    uint16_t word = 0;
    pcie_read_word(window, offset & 0xFC, &word);
    id = static_cast<uint8_t>(word);
    next = static_cast<uint8_t>(word >> 8);
}

int pcie_capability_cursor::advance() {
    uint8_t s = state();
    if (s == 255 || s == 254 || count > 255 || (status & status_capability_list) == 0) {
        next = 0;
        return 0;
    }
    if (next == 0) return 0;
    if (count != 0) {
        read_capability(next);
    } else {
        // Only while count is 0: next still holds 0x34, so the byte there is the offset of the
        // first capability.
        uint8_t pointer = read_byte(next & 0xFC);
        if (pointer != 0) read_capability(pointer & 0xFC);
        else next = 0;
    }
    return next != 0 ? 1 : 0;
}

int pcie_capability_cursor::post_advance(pcie_capability_cursor& out) {
    if (&out != this) out = *this;
    return advance();
}
