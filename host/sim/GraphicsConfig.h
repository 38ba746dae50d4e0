#pragma once
// How the simulated graphics device behaves: where its windows lie, how much memory the
// firmware reserved, the state the video BIOS left, and the faults a test or the
// configuration file injects.

#include <cstdint>

namespace sim {

// How the command engine answers a tail write.
enum class ring_mode : uint8_t {
    normal,      // runs at once, synchronously
    deferred,    // runs on the first register read after the tail write
    hung,        // never runs: head stays behind tail
    busy,        // runs, but the engine status never reads idle
    no_marker,   // runs, but store-dword instructions are dropped
    stall,       // the first tail write moves the clock far past any deadline
};

struct graphics_config {
    uint32_t register_base = 0xE0000000;   // graphics device config 0x10 (bits 31:19)
    uint32_t aperture_base = 0xD0000000;   // graphics device config 0x18 (bits 31:27)
    uint32_t gtt_window_base = 0xE0200000; // graphics device config 0x1C
    uint8_t stolen_code = 0x4;             // host bridge 0x50 bits 7:4 (0x4: 16 MB)
    uint32_t stolen_base = 0x3F000000;     // physical address of the reserved memory
    bool firmware_translation = true;      // the video BIOS left translation on
    ring_mode mode = ring_mode::normal;
    uint8_t unsupported_rings = 0;         // bit n: ring n's start register reads back 0
    uint32_t stall_ms = 10000;             // how far a stall moves the clock
};

// Stolen-memory size in bytes for a host-bridge code (bits 7:4 of register 0x50); 0 for the
// codes the firmware does not use.
uint32_t stolen_bytes_for_code(uint8_t code);

} // namespace sim
