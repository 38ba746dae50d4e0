#pragma once
// Faults injected into the simulated graphics device, by a test or the configuration file:
//   - stuck memory bits: bits of graphics memory (by aperture offset) that read a fixed
//     value whatever was written (a stuck word or byte is every bit of it stuck);
//   - a shorted address line: graphics-memory address line N stuck at 0, so that an
//     address with bit N set reaches the same cell as the one without it;
//   - stuck register bits: bits of a register that read a fixed value.
// Writes still store their value; only what reads back changes.

#include "host/sim/ChangeEpoch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace sim {

class graphics_faults : public change_reporter {
public:
    graphics_faults() = default;
    graphics_faults(const graphics_faults&) = default;
    // Taking another set of faults counts as a change (the epoch reported to stays).
    graphics_faults& operator=(const graphics_faults& other);

    // Bits `mask` of the `width` bytes (1, 2 or 4) at aperture offset `offset` read as the
    // same bits of `value`; faults on one byte add up.
    void stick_memory(uint32_t offset, unsigned width, uint32_t mask, uint32_t value);
    // Address line `line` (0-31) of graphics memory stuck at 0; nullopt removes it.
    void short_address_line(std::optional<unsigned> line)
    {
        alias_line_ = line;
        note_change();
    }
    // Bits `mask` of the register at `offset` read as the same bits of `value`.
    void stick_register(uint32_t offset, uint32_t mask, uint32_t value);
    // The display stays dark whatever the program programs: no frame is scanned out, so
    // no vertical blank and no CRC completes.
    void set_display_off(bool off) { display_off_ = off; }
    bool display_off() const { return display_off_; }
    void clear();

    // Where an aperture offset really lands.
    uint32_t alias(uint32_t offset) const
    {
        return alias_line_ ? offset & ~(uint32_t{1} << *alias_line_) : offset;
    }
    std::optional<unsigned> alias_line() const { return alias_line_; }
    // The byte at a (real) aperture offset as it reads back.
    uint8_t read_memory(uint32_t offset, uint8_t stored) const;
    // True when a stuck bit lies in the 4 KiB page of graphics memory `page`.
    bool page_has_stuck_bits(uint32_t page) const { return stuck_pages_.count(page) != 0; }
    bool any_stuck_memory() const { return !stuck_bytes_.empty(); }
    // A register's value as it reads back.
    uint32_t read_register(uint32_t offset, uint32_t value) const;
    // Rises on every change, so that pages handed out for direct access are dropped.
    const uint32_t& version() const { return version_; }

private:
    void note_change()
    {
        ++version_;
        changed();
    }

    struct stuck_bits {
        uint32_t mask = 0;
        uint32_t value = 0;
    };
    std::map<uint32_t, stuck_bits> stuck_bytes_;   // by aperture offset, 8-bit masks
    std::set<uint32_t> stuck_pages_;
    std::map<uint32_t, stuck_bits> stuck_registers_;
    std::optional<unsigned> alias_line_;
    bool display_off_ = false;
    uint32_t version_ = 0;
};

// Parses one configuration list of faults into `faults`: entries separated by commas, each
// "OFFSET:VALUE" (kind word or byte) or "OFFSET:MASK:VALUE" (kind bits or register).
// Returns false with the reason in `error` for a malformed entry.
enum class fault_kind : uint8_t { stuck_word, stuck_byte, stuck_bits, stuck_register };
bool parse_faults(const std::string& text, fault_kind kind, graphics_faults& faults, std::string& error);

} // namespace sim
