// The aperture: graphics addresses translated through the page table that register 0x2020
// names (bit 0 enable, bits 31:12 the table's physical base; entry n, 4 bytes, maps the
// n-th 4 KB page, bit 0 valid, bits 31:12 the page). With translation off the aperture
// reaches the reserved memory directly. An invalid entry records a translation error;
// reads through it give 0 and writes are dropped.

#include "host/sim/GraphicsDevice.h"

namespace sim {

namespace {

constexpr uint32_t PAGE = 4096;
// The firmware keeps its table in the last 64 KB of the reserved memory.
constexpr uint32_t FIRMWARE_TABLE_SIZE = 0x10000;
constexpr uint32_t INVALID_ENTRY_ERROR = 0x10;

} // namespace

bool graphics_device::in_stolen(uint32_t physical) const
{
    return physical >= config_.stolen_base && physical - config_.stolen_base < stolen_.size();
}

void graphics_device::set_up_firmware_translation()
{
    if (stolen_.size() <= FIRMWARE_TABLE_SIZE)
        return;
    const uint32_t table = config_.stolen_base + stolen_size() - FIRMWARE_TABLE_SIZE;
    const uint32_t pages = (stolen_size() - FIRMWARE_TABLE_SIZE) / PAGE;
    for (uint32_t n = 0; n < pages; ++n)
        write_physical32(table + 4 * n, (config_.stolen_base + n * PAGE) | 1);
    store(gfx_reg::page_table_control, table | 1);
}

uint8_t graphics_device::read_physical8(uint32_t physical)
{
    if (in_stolen(physical))
        return stolen_[physical - config_.stolen_base];
    return memory_.read8(physical);
}

void graphics_device::write_physical8(uint32_t physical, uint8_t value)
{
    if (in_stolen(physical))
        stolen_[physical - config_.stolen_base] = value;
    else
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
    ++translation_errors_;
    store(gfx_reg::page_table_error, stored(gfx_reg::page_table_error) | INVALID_ENTRY_ERROR);
    store(gfx_reg::parser_error_id, graphics_address);
}

std::optional<uint32_t> graphics_device::translate(uint32_t graphics_address)
{
    const uint32_t control = stored(gfx_reg::page_table_control);
    if ((control & 1) == 0) {
        if (graphics_address < stolen_.size())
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

uint8_t graphics_device::read_aperture8(uint32_t graphics_address)
{
    const auto physical = translate(graphics_address);
    return physical ? read_physical8(*physical) : 0;
}

void graphics_device::write_aperture8(uint32_t graphics_address, uint8_t value)
{
    if (const auto physical = translate(graphics_address))
        write_physical8(*physical, value);
}

uint32_t graphics_device::read_aperture32(uint32_t graphics_address)
{
    if ((graphics_address & (PAGE - 1)) <= PAGE - 4) {
        const auto physical = translate(graphics_address);
        return physical ? read_physical32(*physical) : 0;
    }
    uint32_t value = 0;
    for (unsigned i = 0; i < 4; ++i)
        value |= uint32_t{read_aperture8(graphics_address + i)} << (8 * i);
    return value;
}

void graphics_device::write_aperture32(uint32_t graphics_address, uint32_t value)
{
    if ((graphics_address & (PAGE - 1)) <= PAGE - 4) {
        if (const auto physical = translate(graphics_address))
            write_physical32(*physical, value);
        return;
    }
    for (unsigned i = 0; i < 4; ++i)
        write_aperture8(graphics_address + i, static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace sim
