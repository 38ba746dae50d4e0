// The aperture: graphics addresses translated through the page table that register 0x2020
// names (bit 0 enable, bits 31:12 the table's physical base; entry n, 4 bytes, maps the
// n-th 4 KB page, bit 0 valid, bits 31:12 the page). With translation off the aperture
// reaches the reserved memory directly. An invalid entry records a translation error;
// reads through it give 0 and writes are dropped. Injected faults apply to every access:
// a shorted address line changes the graphics address before translation, stuck bits
// change what a byte reads back.
//
// Fast path: an access inside one page whose table entry is valid, that points at plain
// memory and that holds no stuck bit goes through the page's host bytes; the last page is
// kept and checked on each access against the control register and its table entry, so a
// rewritten entry or a new table takes effect at once. The page that holds the entry is
// watched by the memory (a write into it counts as a change for direct windows), and a
// watched page is never the data page of the fast path.

#include "base/ByteOrder.h"
#include "host/sim/GraphicsDevice.h"

#include <cstring>

namespace sim {

namespace {

constexpr uint32_t PAGE = 4096;
// The firmware keeps its table in the last 64 KB of the reserved memory.
constexpr uint32_t FIRMWARE_TABLE_SIZE = 0x10000;
constexpr uint32_t INVALID_ENTRY_ERROR = 0x10;

} // namespace

bool graphics_device::in_stolen(uint32_t physical) const
{
    return physical >= config_.stolen_base && physical - config_.stolen_base < stolen_size_;
}

void graphics_device::set_up_firmware_translation()
{
    if (stolen_size_ <= FIRMWARE_TABLE_SIZE)
        return;
    const uint32_t table = config_.stolen_base + stolen_size_ - FIRMWARE_TABLE_SIZE;
    const uint32_t pages = (stolen_size_ - FIRMWARE_TABLE_SIZE) / PAGE;
    for (uint32_t n = 0; n < pages; ++n)
        write_physical32(table + 4 * n, (config_.stolen_base + n * PAGE) | 1);
    store(gfx_reg::page_table_control, table | 1);
}

uint8_t graphics_device::read_physical8(uint32_t physical)
{
    return memory_.read8(physical);
}

void graphics_device::write_physical8(uint32_t physical, uint8_t value)
{
    memory_.write8(physical, value);
}

uint32_t graphics_device::read_physical32(uint32_t physical)
{
    uint32_t value = 0;
    for (unsigned i = 0; i < 4; ++i)
        value |= uint32_t{read_physical8(physical + i)} << (8 * i);
    return value;
}

void graphics_device::write_physical32(uint32_t physical, uint32_t value)
{
    for (unsigned i = 0; i < 4; ++i)
        write_physical8(physical + i, static_cast<uint8_t>(value >> (8 * i)));
}

void graphics_device::record_translation_error(uint32_t graphics_address)
{
    if (events_ != nullptr)
        events_->on_translation_error(graphics_address);
    store(gfx_reg::page_table_error, stored(gfx_reg::page_table_error) | INVALID_ENTRY_ERROR);
    store(gfx_reg::parser_error_id, graphics_address);
}

std::optional<uint32_t> graphics_device::translate(uint32_t graphics_address)
{
    const uint32_t control = values_[control_row_];
    if ((control & 1) == 0) {
        if (graphics_address < stolen_size_)
            return config_.stolen_base + graphics_address;
        record_translation_error(graphics_address);
        return std::nullopt;
    }
    const uint32_t table = control & 0xFFFFF000;
    const uint32_t entry = read_physical32(table + 4 * (graphics_address / PAGE));
    if ((entry & 1) == 0) {
        record_translation_error(graphics_address);
        return std::nullopt;
    }
    return (entry & 0xFFFFF000) | (graphics_address & (PAGE - 1));
}


uint8_t* graphics_device::page_bytes(uint32_t graphics_address)
{
    const uint32_t page = graphics_address / PAGE;
    const uint32_t control = values_[control_row_];
    page_cache& c = cache_;
    if (c.page == page && c.faults_version == faults_.version() && c.control == control &&
        (c.entry == nullptr || ReadLe32(c.entry) == c.entry_value))
        return c.data;
    c.page = UINT32_MAX;
    if (faults_.page_has_stuck_bits(page))
        return nullptr;
    const uint8_t* entry = nullptr;
    uint32_t entry_value = 0;
    uint32_t physical = 0;
    if ((control & 1) == 0) {
        if (graphics_address >= stolen_size_)
            return nullptr;
        physical = config_.stolen_base + page * PAGE;
    } else {
        const uint32_t at = (control & 0xFFFFF000) + 4 * page;
        const uint8_t* table = memory_.table_page_data(at & ~(PAGE - 1));
        if (table == nullptr)
            return nullptr;
        entry = table + (at & (PAGE - 1));
        entry_value = ReadLe32(entry);
        if ((entry_value & 1) == 0)
            return nullptr;
        physical = entry_value & 0xFFFFF000;
    }
    uint8_t* data = memory_.page_data(physical);
    if (data == nullptr)
        return nullptr;
    c = page_cache{page, faults_.version(), control, entry, entry_value, data};
    return data;
}

bool graphics_device::direct_aperture_page(uint32_t graphics_page, direct_page& out)
{
    if (const auto line = faults_.alias_line(); line && *line < 12)
        return false;   // the short splits the page
    uint8_t* data = page_bytes(faults_.alias(graphics_page));
    if (data == nullptr)
        return false;
    out = direct_page{};
    out.data = data;
    out.watch[0] = reinterpret_cast<const uint8_t*>(&values_[control_row_]);
    out.expect[0] = cache_.control;
    out.watch[1] = cache_.entry;
    out.expect[1] = cache_.entry_value;
    out.watch[2] = reinterpret_cast<const uint8_t*>(&faults_.version());
    out.expect[2] = faults_.version();
    return true;
}

uint8_t graphics_device::read_aperture_byte(uint32_t graphics_address)
{
    const uint32_t real = faults_.alias(graphics_address);
    const auto physical = translate(real);
    return faults_.read_memory(real, physical ? read_physical8(*physical) : 0);
}

void graphics_device::write_aperture_byte(uint32_t graphics_address, uint8_t value)
{
    if (const auto physical = translate(faults_.alias(graphics_address)))
        write_physical8(*physical, value);
}

uint32_t graphics_device::read_aperture(uint32_t graphics_address, unsigned size)
{
    const uint32_t real = faults_.alias(graphics_address);
    if ((real & (PAGE - 1)) + size <= PAGE && faults_.alias(graphics_address + size - 1) == real + size - 1) {
        uint32_t value = 0;
        if (const uint8_t* data = page_bytes(real)) {
            std::memcpy(&value, data + (real & (PAGE - 1)), size);
            return value;
        }
        const auto physical = translate(real);
        for (unsigned i = 0; i < size; ++i) {
            const uint8_t stored = physical ? read_physical8(*physical + i) : 0;
            value |= uint32_t{faults_.read_memory(real + i, stored)} << (8 * i);
        }
        return value;
    }
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value |= uint32_t{read_aperture_byte(graphics_address + i)} << (8 * i);
    return value;
}

void graphics_device::write_aperture(uint32_t graphics_address, unsigned size, uint32_t value)
{
    const uint32_t real = faults_.alias(graphics_address);
    if ((real & (PAGE - 1)) + size <= PAGE && faults_.alias(graphics_address + size - 1) == real + size - 1) {
        if (uint8_t* data = page_bytes(real)) {
            std::memcpy(data + (real & (PAGE - 1)), &value, size);
            return;
        }
        if (const auto physical = translate(real))
            for (unsigned i = 0; i < size; ++i)
                write_physical8(*physical + i, static_cast<uint8_t>(value >> (8 * i)));
        return;
    }
    for (unsigned i = 0; i < size; ++i)
        write_aperture_byte(graphics_address + i, static_cast<uint8_t>(value >> (8 * i)));
}

uint8_t graphics_device::read_aperture8(uint32_t graphics_address)
{
    return static_cast<uint8_t>(read_aperture(graphics_address, 1));
}

void graphics_device::write_aperture8(uint32_t graphics_address, uint8_t value)
{
    write_aperture(graphics_address, 1, value);
}

uint32_t graphics_device::read_aperture32(uint32_t graphics_address)
{
    return read_aperture(graphics_address, 4);
}

void graphics_device::write_aperture32(uint32_t graphics_address, uint32_t value)
{
    write_aperture(graphics_address, 4, value);
}

} // namespace sim
