/*
 * Keeps every register of the graphics register window in one constexpr table and finds the row
 * that holds a given byte. Each row gives offset, width, name, reset value, the bits a plain write
 * may change, and optional member-function pointers into graphics_device for reads and writes; a
 * row with null pointers acts on the stored value. The three rings lie 0x10 apart with tail, head,
 * start and control each, and the pipe B rows sit at the pipe A offset plus pipe_stride. The table
 * is sorted by offset, checked at compile time, and lookups binary-search it.
 */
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
    {gfx_reg::vga_crt_index, 1, "VGA CRT controller index", 0x00, 0x1F, nullptr, nullptr},
    {gfx_reg::vga_crt_data, 1, "VGA CRT controller data", 0x00, 0xFF, &gd::read_crt_data, &gd::write_crt_data},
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
    {gfx_reg::overlay_address, 4, "Overlay 0 register update address", 0, 0x00000001, nullptr, nullptr},
    {gfx_reg::gamma + 0x00, 4, "Overlay gamma 0", 0x00000000, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::gamma + 0x04, 4, "Overlay gamma 1", 0x00202020, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::gamma + 0x08, 4, "Overlay gamma 2", 0x00404040, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::gamma + 0x0C, 4, "Overlay gamma 3", 0x00808080, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::gamma + 0x10, 4, "Overlay gamma 4", 0x00C0C0C0, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::gamma + 0x14, 4, "Overlay gamma 5", 0x00FFFFFF, 0x00FFFFFF, nullptr, nullptr},
    // Pipe A timing as the video BIOS leaves it for 640x480 (each field the count - 1).
    {gfx_reg::htotal_a, 4, "Pipe A horizontal total", 0x031F027F, 0x1FFF0FFF, nullptr, nullptr},
    {gfx_reg::hblank_a, 4, "Pipe A horizontal blank", 0x031F027F, 0x1FFF1FFF, nullptr, nullptr},
    {gfx_reg::hsync_a, 4, "Pipe A horizontal sync", 0x02EF028F, 0x1FFF1FFF, nullptr, nullptr},
    {gfx_reg::vtotal_a, 4, "Pipe A vertical total", 0x020C01DF, 0x1FFF0FFF, nullptr, nullptr},
    {gfx_reg::vblank_a, 4, "Pipe A vertical blank", 0x020C01DF, 0x1FFF1FFF, nullptr, nullptr},
    {gfx_reg::vsync_a, 4, "Pipe A vertical sync", 0x01EB01E9, 0x1FFF1FFF, nullptr, nullptr},
    {gfx_reg::pipe_a_source, 4, "Pipe A source size", 0x027F01DF, 0x0FFF0FFF, nullptr, nullptr},
    {gfx_reg::crc_control_a, 4, "Pipe A CRC control", 0, 0x80000000, nullptr, &gd::write_crc_control},
    {gfx_reg::crc_result_a + 0x0, 4, "Pipe A CRC channel 0", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_result_a + 0x4, 4, "Pipe A CRC channel 1", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_result_a + 0x8, 4, "Pipe A CRC channel 2", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_result_a + 0xC, 4, "Pipe A CRC channel 3", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_control_a + gfx_reg::pipe_stride, 4, "Pipe B CRC control", 0, 0x80000000, nullptr, &gd::write_crc_control},
    {gfx_reg::crc_result_a + gfx_reg::pipe_stride + 0x0, 4, "Pipe B CRC channel 0", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_result_a + gfx_reg::pipe_stride + 0x4, 4, "Pipe B CRC channel 1", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_result_a + gfx_reg::pipe_stride + 0x8, 4, "Pipe B CRC channel 2", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::crc_result_a + gfx_reg::pipe_stride + 0xC, 4, "Pipe B CRC channel 3", 0, 0, &gd::read_crc_result, nullptr},
    {gfx_reg::analog_port, 4, "Analog display port", 0x80000000, 0xC0008C18, nullptr, nullptr},
    {gfx_reg::pipe_a_config, 4, "Pipe A configuration", 0x80000000, 0xFFFFFFFF, nullptr, nullptr},
    {gfx_reg::pipe_status_a, 4, "Pipe A status", 0, 0xFFFF0000, &gd::read_pipe_status, &gd::write_pipe_status},
    {gfx_reg::cursor_control, 4, "Cursor control", 0, 0x10000007, nullptr, nullptr},
    {gfx_reg::cursor_base, 4, "Cursor base", 0, 0xFFFFFFF0, nullptr, &gd::write_cursor_base},
    {gfx_reg::cursor_position, 4, "Cursor position", 0, 0x0FFF0FFF, nullptr, nullptr},
    {gfx_reg::cursor_palette + 0x0, 4, "Cursor palette 0", 0, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::cursor_palette + 0x4, 4, "Cursor palette 1", 0, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::cursor_palette + 0x8, 4, "Cursor palette 2", 0, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::cursor_palette + 0xC, 4, "Cursor palette 3", 0, 0x00FFFFFF, nullptr, nullptr},
    {gfx_reg::pipe_status_a + gfx_reg::pipe_stride, 4, "Pipe B status", 0, 0xFFFF0000, &gd::read_pipe_status, &gd::write_pipe_status},
    {gfx_reg::vga_control, 4, "VGA control", 0, 0x80000000, nullptr, nullptr},
};

// The upper_bound in find_graphics_register needs ascending offsets, so a row added out of order
// fails the build. Rows built from pipe_stride must sit where their sum falls: Pipe B CRC control
// is 0x60050 + 0x1000 = 0x61050, after Pipe A CRC channel 3 at 0x6006C and before the analog port
// at 0x61100. Pipe B status, 0x71024, goes between cursor palette 3 at 0x7009C and VGA control at
// 0x71400.
static_assert(std::is_sorted(std::begin(register_table), std::end(register_table),
                             [](const register_spec& a, const register_spec& b) { return a.offset < b.offset; }));

} // namespace

// The span points at the static table, so it stays valid for the whole program, and callers see
// rows in the order the static_assert checks.
std::span<const register_spec> graphics_register_map()
{
    return register_table;
}

// Relies on no two rows overlapping. E.g. 0x2032: the first row above it is Ring 0 head at 0x2034,
// and the candidate is Ring 0 tail at 0x2030 with width 4; since 0x2032 - 0x2030 = 2 < 4, a byte
// inside a 4-byte register finds its row.
const register_spec* find_graphics_register(uint32_t offset)
{
    // The last row that starts at or below the offset is the only one that can hold it.
    const auto after = std::upper_bound(std::begin(register_table), std::end(register_table), offset,
                                        [](uint32_t o, const register_spec& spec) { return o < spec.offset; });
    // Every row starts above the offset, as for any offset below 0x3C2, the first VGA row, so no
    // row can hold it.
    if (after == std::begin(register_table))
        return nullptr;
    const register_spec& spec = *(after - 1);
    // upper_bound guarantees spec.offset <= offset, so the unsigned difference does not wrap. A
    // gap between rows gives null: for 0x3C3 the candidate is the VGA miscellaneous output (write)
    // row at 0x3C2 with width 1, and 1 is not below 1.
    return offset - spec.offset < spec.width ? &spec : nullptr;
}

} // namespace sim
