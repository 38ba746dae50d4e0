#include "host/sim/GraphicsRegisters.h"

#include "host/sim/GraphicsDevice.h"

#include <algorithm>

namespace sim {

namespace {

using gd = graphics_device;

// offset, width, name, reset, writable, read, write
constexpr register_spec register_table[] = {
    {gfx_reg::vga_misc_write, 1, "VGA miscellaneous output (write)", 0x00, 0xFF, nullptr, nullptr},
    {gfx_reg::vga_seq_index, 1, "VGA sequencer index", 0x00, 0x07, nullptr, nullptr},
    {gfx_reg::vga_seq_data, 1, "VGA sequencer data", 0x00, 0xFF, &gd::read_sequencer_data, &gd::write_sequencer_data},
    {gfx_reg::vga_misc_read, 1, "VGA miscellaneous output (read)", 0x00, 0x00, &gd::read_misc_output, nullptr},
    {gfx_reg::page_table_control, 4, "Page table control", 0x00000000, 0xFFFFF001, nullptr, nullptr},
    {gfx_reg::page_table_error, 4, "Page table error", 0x00000000, 0x00000000, nullptr, &gd::write_clear_on_one},
    {gfx_reg::ring0 + 0x0, 4, "Ring 0 tail", 0, 0x001FFFF8, nullptr, &gd::write_ring_tail},
    {gfx_reg::ring0 + 0x4, 4, "Ring 0 head", 0, 0x001FFFFC, nullptr, nullptr},
    {gfx_reg::ring0 + 0x8, 4, "Ring 0 start", 0, 0xFFFFF000, nullptr, &gd::write_ring_start},
    {gfx_reg::ring0 + 0xC, 4, "Ring 0 control", 0, 0x001FF001, nullptr, &gd::write_ring_control},
    {gfx_reg::ring1 + 0x0, 4, "Ring 1 tail", 0, 0x001FFFF8, nullptr, &gd::write_ring_tail},
    {gfx_reg::ring1 + 0x4, 4, "Ring 1 head", 0, 0x001FFFFC, nullptr, nullptr},
    {gfx_reg::ring1 + 0x8, 4, "Ring 1 start", 0, 0xFFFFF000, nullptr, &gd::write_ring_start},
    {gfx_reg::ring1 + 0xC, 4, "Ring 1 control", 0, 0x001FF001, nullptr, &gd::write_ring_control},
    {gfx_reg::ring2 + 0x0, 4, "Ring 2 tail", 0, 0x001FFFF8, nullptr, &gd::write_ring_tail},
    {gfx_reg::ring2 + 0x4, 4, "Ring 2 head", 0, 0x001FFFFC, nullptr, nullptr},
    {gfx_reg::ring2 + 0x8, 4, "Ring 2 start", 0, 0xFFFFF000, nullptr, &gd::write_ring_start},
    {gfx_reg::ring2 + 0xC, 4, "Ring 2 control", 0, 0x001FF001, nullptr, &gd::write_ring_control},
    {gfx_reg::parser_error_id, 4, "Instruction parser error identity", 0, 0, nullptr, nullptr},
    {gfx_reg::parser_error_header, 4, "Instruction parser error header", 0, 0, nullptr, nullptr},
    {gfx_reg::engine_status, 4, "Engine status (instructions done)", ENGINE_IDLE, 0, &gd::read_engine_status, nullptr},
    {gfx_reg::noop_id, 4, "No-op identifier", 0, 0, nullptr, nullptr},
    {gfx_reg::hardware_status_mask, 4, "Hardware status mask", 0xFFFF, 0xFFFF, nullptr, nullptr},
    {gfx_reg::interrupt_identity, 4, "Interrupt identity", 0, 0, nullptr, &gd::write_clear_on_one},
    {gfx_reg::interrupt_status, 4, "Interrupt status", 0, 0, nullptr, nullptr},
    {gfx_reg::error_identity, 4, "Error identity", 0, 0, nullptr, &gd::write_clear_on_one},
    {gfx_reg::error_mask, 4, "Error mask", 0xFF7B, 0xFFFF, nullptr, nullptr},
    {gfx_reg::error_status, 4, "Error status", 0, 0, nullptr, nullptr},
    {gfx_reg::parser_mode, 4, "Instruction parser mode", 0, 0xFFFF, nullptr, &gd::write_masked_half},
    {gfx_reg::parser_state, 4, "Instruction parser state", 0, 0, nullptr, nullptr},
    {gfx_reg::active_head, 4, "Active head pointer", 0, 0, nullptr, nullptr},
    {gfx_reg::table_update, 4, "Page table update", 0, 0x00000001, nullptr, nullptr},
    {gfx_reg::vga_control, 4, "VGA control", 0, 0x80000000, nullptr, nullptr},
};

static_assert(std::is_sorted(std::begin(register_table), std::end(register_table),
                             [](const register_spec& a, const register_spec& b) { return a.offset < b.offset; }));

} // namespace

std::span<const register_spec> graphics_register_map()
{
    return register_table;
}

const register_spec* find_graphics_register(uint32_t offset)
{
    for (const register_spec& spec : register_table)
        if (offset >= spec.offset && offset - spec.offset < spec.width)
            return &spec;
    return nullptr;
}

} // namespace sim
