/*
 * Keeps the injected graphics faults and parses them from configuration lists. Stuck memory bits
 * are held per aperture byte, with a set of the 4 KiB pages they touch; stuck register bits are
 * held per offset; there is also an aliased address line and a display-off switch. read_memory and
 * read_register force the masked bits onto the stored value, so only what reads back changes.
 * Every mutator except set_display_off raises version_ and calls changed().
 */
#include "host/sim/GraphicsFaults.h"

#include "host/sim/Config.h"
#include "host/sim/GraphicsRegisters.h"

#include <cstdio>
#include <vector>

namespace sim {

namespace {

constexpr uint32_t PAGE = 4096;

std::string trim(const std::string& text)
{
    // A string of only blanks trims to empty.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Empty fields are kept, so "a,,b" gives three parts and empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    while (true) {
        const auto at = text.find(separator, from);
        parts.push_back(trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

constexpr uint32_t APERTURE_BYTES = 0x8000000;        // 128 MiB of graphics memory
constexpr uint32_t REGISTER_WINDOW_BYTES = 0x80000;   // 512 KiB of registers

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A fault that could never be met is an error: memory faults lie inside the aperture,
// register faults on a register of the device.
bool fault_offset_fits(fault_kind kind, uint32_t offset, const std::string& entry, std::string& error)
{
    if (kind == fault_kind::stuck_register) {
        const register_spec* spec = offset < REGISTER_WINDOW_BYTES ? find_graphics_register(offset) : nullptr;
        if (spec != nullptr && spec->offset == offset)
            return true;
        error = "'" + entry + "': " +
                (offset >= REGISTER_WINDOW_BYTES ? "the offset lies past the 512 KiB register window"
                                                 : "no register of the graphics device starts at " + hex(offset));
        return false;
    }
    const uint32_t width = kind == fault_kind::stuck_byte ? 1 : 4;
    if (offset <= APERTURE_BYTES - width)
        return true;
    error = "'" + entry + "': the offset lies past the 128 MiB aperture (the last " +
            (width == 1 ? "byte is at " : "word starts at ") + hex(APERTURE_BYTES - width) + ")";
    return false;
}

} // namespace

graphics_faults& graphics_faults::operator=(const graphics_faults& other)
{
    // The new version is one above the larger of the two, so it differs from any version either
    // side handed out.
    const uint32_t next = (version_ > other.version_ ? version_ : other.version_) + 1;
    stuck_bytes_ = other.stuck_bytes_;
    stuck_pages_ = other.stuck_pages_;
    stuck_registers_ = other.stuck_registers_;
    alias_line_ = other.alias_line_;
    display_off_ = other.display_off_;
    version_ = next;
    changed();
    return *this;
}

// Each byte with a non-zero mask byte is stuck separately. For example, offset 0x100, mask 0xFF00
// and value 0x1234 stick byte 0x101 to 0x12. On the same byte, masks OR together and the newest
// value wins where they overlap.
void graphics_faults::stick_memory(uint32_t offset, unsigned width, uint32_t mask, uint32_t value)
{
    for (unsigned i = 0; i < width && i < 4; ++i) {
        const uint32_t byte_mask = (mask >> (8 * i)) & 0xFF;
        if (byte_mask == 0)
            continue;
        stuck_bits& bits = stuck_bytes_[offset + i];
        bits.mask |= byte_mask;
        bits.value = (bits.value & ~byte_mask) | ((value >> (8 * i)) & byte_mask);
        // A page stays listed until clear() runs.
        stuck_pages_.insert((offset + i) / PAGE);
    }
    note_change();
}

void graphics_faults::stick_register(uint32_t offset, uint32_t mask, uint32_t value)
{
    stuck_bits& bits = stuck_registers_[offset];
    bits.mask |= mask;
    bits.value = (bits.value & ~mask) | (value & mask);
    note_change();
}

void graphics_faults::clear()
{
    stuck_bytes_.clear();
    stuck_pages_.clear();
    stuck_registers_.clear();
    alias_line_.reset();
    display_off_ = false;
    note_change();
}

uint8_t graphics_faults::read_memory(uint32_t offset, uint8_t stored) const
{
    const auto it = stuck_bytes_.find(offset);
    if (it == stuck_bytes_.end())
        return stored;
    // For example, stored 0xAB with mask 0x0F and value 0x05 reads back 0xA5.
    return static_cast<uint8_t>((stored & ~it->second.mask) | it->second.value);
}

uint32_t graphics_faults::read_register(uint32_t offset, uint32_t value) const
{
    const auto it = stuck_registers_.find(offset);
    if (it == stuck_registers_.end())
        return value;
    return (value & ~it->second.mask) | it->second.value;
}

bool parse_faults(const std::string& text, fault_kind kind, graphics_faults& faults, std::string& error)
{
    const bool with_mask = kind == fault_kind::stuck_bits || kind == fault_kind::stuck_register;
    for (const std::string& entry : split(text, ',')) {
        const std::vector<std::string> fields = split(entry, ':');
        uint64_t numbers[3] = {};
        // The field count must match the kind: 3 fields with a mask, otherwise 2. Each number must
        // fit in 32 bits, and a stuck byte's value in 8.
        const bool shaped = fields.size() == (with_mask ? 3u : 2u);
        bool ok = shaped;
        for (std::size_t i = 0; ok && i < fields.size(); ++i)
            ok = parse_number(fields[i], numbers[i]) && numbers[i] <= 0xFFFFFFFFu;
        const uint64_t value = numbers[with_mask ? 2 : 1];
        if (ok && kind == fault_kind::stuck_byte && value > 0xFF)
            ok = false;
        if (!ok) {
            error = with_mask ? "expected OFFSET:MASK:VALUE entries separated by commas"
                              : "expected OFFSET:VALUE entries separated by commas";
            if (kind == fault_kind::stuck_byte)
                error += " (a byte value)";
            return false;
        }
        const auto offset = static_cast<uint32_t>(numbers[0]);
        // Entries before a rejected one are already in faults when false is returned.
        if (!fault_offset_fits(kind, offset, entry, error))
            return false;
        switch (kind) {
        case fault_kind::stuck_word:
            faults.stick_memory(offset, 4, 0xFFFFFFFFu, static_cast<uint32_t>(value));
            break;
        case fault_kind::stuck_byte:
            faults.stick_memory(offset, 1, 0xFF, static_cast<uint32_t>(value));
            break;
        case fault_kind::stuck_bits:
            faults.stick_memory(offset, 4, static_cast<uint32_t>(numbers[1]), static_cast<uint32_t>(value));
            break;
        case fault_kind::stuck_register:
            faults.stick_register(offset, static_cast<uint32_t>(numbers[1]), static_cast<uint32_t>(value));
            break;
        }
    }
    return true;
}

} // namespace sim
