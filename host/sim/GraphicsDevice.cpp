/*
 * Holds the graphics device's register state and routes register accesses. values_ keeps one value
 * per row of the register table, found by a row's position in graphics_register_map. A read or
 * write first updates the display (a read also runs pending rings), finds the row, merges or picks
 * byte lanes, and then calls the row's behaviour or falls back to its stored value and writable
 * mask. Whenever the page-table control value changes, through a write or an internal store,
 * changed() is reported. The VGA sequencer and CRT data registers index their arrays through the
 * index registers' stored values.
 */
#include "host/sim/GraphicsDevice.h"

#include <utility>

namespace sim {

namespace {

uint32_t size_mask(unsigned size)
{
    // Size 1 gives 0xFF and size 2 gives 0xFFFF; size 4 is taken apart because shifting 1 by 32 is
    // undefined.
    return size >= 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
}

bool contains(const register_spec& spec, uint32_t offset, unsigned size)
{
    // Subtracting before adding keeps the sum small: at row offset 0x2020, width 4, offset 0x2022
    // fits with size 2 (2 + 2 <= 4) but not with size 4.
    return offset >= spec.offset && offset - spec.offset + size <= spec.width;
}

std::size_t row_index(const register_spec& spec)
{
    // A pointer difference, so spec must be an element of the map itself, not a copy.
    return static_cast<std::size_t>(&spec - graphics_register_map().data());
}

} // namespace

uint32_t stolen_bytes_for_code(uint8_t code)
{
    constexpr uint32_t mb = 1024 * 1024;
    constexpr uint32_t sizes[] = {0, 1 * mb, 4 * mb, 8 * mb, 16 * mb, 32 * mb, 48 * mb, 64 * mb, 128 * mb, 256 * mb};
    // Codes 10 to 15 fall outside the table and give 0.
    return code < std::size(sizes) ? sizes[code] : 0;
}

graphics_device::graphics_device(const graphics_config& config, device_memory& memory,
                                 std::function<void(uint32_t ms)> advance_clock)
    : config_(config), memory_(memory), advance_clock_(std::move(advance_clock))
{
    for (const register_spec& spec : graphics_register_map())
        values_.push_back(spec.reset);
    // Kept by row so store and write_register can compare the control value before and after
    // without a lookup.
    control_row_ = row_index(*find_graphics_register(gfx_reg::page_table_control));
    stolen_size_ = stolen_bytes_for_code(config_.stolen_code);
    if (config_.firmware_translation)
        set_up_firmware_translation();
}

uint32_t& graphics_device::value_of(const register_spec& spec)
{
    return values_[row_index(spec)];
}

uint32_t graphics_device::stored(uint32_t offset) const
{
    const register_spec* spec = find_graphics_register(offset);
    // Offsets with no row read as all ones.
    return spec ? values_[row_index(*spec)] : 0xFFFFFFFFu;
}

void graphics_device::store(uint32_t offset, uint32_t value)
{
    const uint32_t control = values_[control_row_];
    if (const register_spec* spec = find_graphics_register(offset))
        value_of(*spec) = value;
    if (values_[control_row_] != control)
        changed();
}

uint32_t graphics_device::peek_register(uint32_t offset) const
{
    return stored(offset);
}

uint32_t graphics_device::read_register(uint32_t offset, unsigned size)
{
    update_display();
    run_pending_rings();
    const register_spec* spec = find_graphics_register(offset);
    if (spec == nullptr || !contains(*spec, offset, size)) {
        // Only when neither the first nor the last byte hits a row is the access unmapped: the
        // listener is told and the read gives all ones of its size. A partial overlap is split
        // into single bytes instead.
        if (spec == nullptr && find_graphics_register(offset + size - 1) == nullptr) {
            tell_listener({offset, 0, false, false});
            return size_mask(size);
        }
        uint32_t value = 0;   // an access that spans rows is taken byte by byte
        for (unsigned i = 0; i < size; ++i)
            value |= read_register(offset + i, 1) << (8 * i);
        return value;
    }
    const uint32_t full =
        faults_.read_register(spec->offset, spec->read ? (this->*spec->read)(spec->offset) : value_of(*spec));
    // Faults see the whole register; then the lanes are picked: size 1 at row offset + 2 shifts by
    // 16 and masks with 0xFF.
    return (full >> (8 * (offset - spec->offset))) & size_mask(size);
}

void graphics_device::write_register(uint32_t offset, uint32_t value, unsigned size)
{
    update_display();
    value &= size_mask(size);
    const register_spec* spec = find_graphics_register(offset);
    if (spec == nullptr || !contains(*spec, offset, size)) {
        if (spec == nullptr && find_graphics_register(offset + size - 1) == nullptr) {
            tell_listener({offset, value, true, false});
            return;
        }
        for (unsigned i = 0; i < size; ++i)
            write_register(offset + i, (value >> (8 * i)) & 0xFF, 1);
        return;
    }
    const unsigned shift = 8 * (offset - spec->offset);
    const uint32_t lanes = size_mask(size) << shift;
    const uint32_t old = value_of(*spec);
    // Old 0x11223344 with 0xAB written as size 1 at row offset + 1: lanes 0xFF00, merged
    // 0x1122AB44. The listener gets this merged value before any behaviour runs.
    const uint32_t merged = (old & ~lanes) | (value << shift);
    tell_listener({spec->offset, merged, true, true});
    const uint32_t control = values_[control_row_];
    if (spec->write)
        (this->*spec->write)(spec->offset, merged);
    else
        value_of(*spec) = (old & ~spec->writable) | (merged & spec->writable);
    if (values_[control_row_] != control)
        changed();   // the aperture's translation moved
}

uint32_t graphics_device::read_sequencer_data(uint32_t)
{
    // The & 7 keeps any index inside the eight sequencer entries; the CRT ones use & 31 for 32.
    return sequencer_[stored(gfx_reg::vga_seq_index) & 7];
}

uint32_t graphics_device::read_misc_output(uint32_t)
{
    return stored(gfx_reg::vga_misc_write);
}

void graphics_device::write_sequencer_data(uint32_t, uint32_t value)
{
    sequencer_[stored(gfx_reg::vga_seq_index) & 7] = static_cast<uint8_t>(value);
}

uint32_t graphics_device::read_crt_data(uint32_t)
{
    return crt_[stored(gfx_reg::vga_crt_index) & 31];
}

void graphics_device::write_crt_data(uint32_t, uint32_t value)
{
    crt_[stored(gfx_reg::vga_crt_index) & 31] = static_cast<uint8_t>(value);
}

void graphics_device::write_clear_on_one(uint32_t offset, uint32_t value)
{
    // Each 1 written clears that bit: stored 0x6, written 0x2, gives 0x4.
    store(offset, stored(offset) & ~value);
}

void graphics_device::write_masked_half(uint32_t offset, uint32_t value)
{
    // The upper half selects which lower bits change: 0x00030001 sets bit 0 and clears bit 1,
    // leaving the rest.
    const uint32_t mask = value >> 16;
    store(offset, (stored(offset) & ~mask) | (value & mask));
}

} // namespace sim
