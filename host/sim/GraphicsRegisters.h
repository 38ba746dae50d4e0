#pragma once
// The graphics device's register window as one table: every register the diagnostics
// touch, with its reset value, the bits a write may change and the behaviour behind a read
// or a write. An access to an offset outside the table reads all ones (and the register
// listener is told of it).

#include <cstdint>
#include <span>

namespace sim {

class graphics_device;

// Offsets of the registers with a behaviour of their own.
namespace gfx_reg {
constexpr uint32_t page_table_control = 0x2020;
constexpr uint32_t page_table_error = 0x2024;
constexpr uint32_t ring0 = 0x2030;   // +0 tail, +4 head, +8 start, +0xC control
constexpr uint32_t ring1 = 0x2040;
constexpr uint32_t ring2 = 0x2050;
constexpr uint32_t parser_error_id = 0x2088;
constexpr uint32_t parser_error_header = 0x208C;
constexpr uint32_t engine_status = 0x2090;
constexpr uint32_t noop_id = 0x2094;
constexpr uint32_t hardware_status_mask = 0x2098;
constexpr uint32_t interrupt_identity = 0x20A4;
constexpr uint32_t interrupt_status = 0x20AC;
constexpr uint32_t error_identity = 0x20B0;
constexpr uint32_t error_mask = 0x20B4;
constexpr uint32_t error_status = 0x20B8;
constexpr uint32_t parser_mode = 0x20C0;
constexpr uint32_t parser_state = 0x20C4;
constexpr uint32_t active_head = 0x20C8;
constexpr uint32_t table_update = 0x2174;
constexpr uint32_t vga_misc_write = 0x3C2;
constexpr uint32_t vga_seq_index = 0x3C4;
constexpr uint32_t vga_seq_data = 0x3C5;
constexpr uint32_t vga_misc_read = 0x3CC;
constexpr uint32_t vga_crt_index = 0x3D4;
constexpr uint32_t vga_crt_data = 0x3D5;
constexpr uint32_t overlay_address = 0x30000;
constexpr uint32_t gamma = 0x30010;        // six registers, 0x30010-0x30024
constexpr uint32_t htotal_a = 0x60000;
constexpr uint32_t hblank_a = 0x60004;
constexpr uint32_t hsync_a = 0x60008;
constexpr uint32_t vtotal_a = 0x6000C;
constexpr uint32_t vblank_a = 0x60010;
constexpr uint32_t vsync_a = 0x60014;
constexpr uint32_t pipe_a_source = 0x6001C;
constexpr uint32_t analog_port = 0x61100;
constexpr uint32_t pipe_a_config = 0x70008;
constexpr uint32_t crc_control_a = 0x60050;   // pipe B registers lie 0x1000 higher
constexpr uint32_t crc_result_a = 0x60060;    // four channels, 4 bytes each
constexpr uint32_t pipe_status_a = 0x70024;
constexpr uint32_t cursor_control = 0x70080;
constexpr uint32_t cursor_base = 0x70084;
constexpr uint32_t cursor_position = 0x70088;
constexpr uint32_t cursor_palette = 0x70090;  // four entries, 4 bytes each
constexpr uint32_t pipe_stride = 0x1000;
constexpr uint32_t vga_control = 0x71400;
} // namespace gfx_reg

constexpr uint32_t ENGINE_IDLE = 0x7DFFFFC0;
constexpr uint32_t ENGINE_BUSY = 0x7DFFFFC1;
constexpr uint32_t RING_SIZE_MASK = 0x001FF000;

// Read and write behaviours; a null behaviour stores into, or reads, the register's value.
using register_reader = uint32_t (graphics_device::*)(uint32_t offset);
using register_writer = void (graphics_device::*)(uint32_t offset, uint32_t value);

struct register_spec {
    uint32_t offset;
    uint8_t width;          // bytes: 1 or 4
    const char* name;
    uint32_t reset;
    uint32_t writable;      // bits a plain write may change
    register_reader read;
    register_writer write;
};

// The table, ordered by offset.
std::span<const register_spec> graphics_register_map();

// The row that holds the byte at `offset`, or null.
const register_spec* find_graphics_register(uint32_t offset);

} // namespace sim
