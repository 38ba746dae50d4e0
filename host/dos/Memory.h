#pragma once
// Reads and writes of the flat address space, by linear address (see Backend.h).
// Multi-byte values are little-endian.
//
// An access of 1, 2 or 4 bytes inside one page first tries the page's direct window
// (Backend.h), which the backend hands out for pages of plain memory: a few recent windows
// are kept by page, each checked on every access against the state it depends on, so that
// a change (a new mapping, an injected fault, an event falling due) sends the access
// through the backend again at once. Everything else goes through the backend.

#include "host/dos/Backend.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace dos {

namespace detail {

// The direct windows in use, by page number modulo the slot count; emptied when a backend
// is installed.
struct direct_windows {
    static constexpr uint32_t slots = 4;
    static constexpr uint32_t no_page = 1;  // never a page address
    // A page the backend refused is asked again only after this many accesses.
    static constexpr uint32_t refusal_accesses = 256;
    uint32_t page[slots] = {no_page, no_page, no_page, no_page};
    direct_window window[slots];
    uint32_t refused_page = no_page;
    uint32_t refused_left = 0;
    void clear() { *this = direct_windows{}; }
};
inline direct_windows windows;

inline uint32_t load32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// The host bytes of `size` bytes at `linear` through a window that holds, with the access
// counted on the backend's clock; null when the access must go through the backend.
inline uint8_t* direct_bytes(uint32_t linear, unsigned size) {
    const uint32_t in_page = linear & 0xFFF;
    const uint32_t page = linear - in_page;
    const uint32_t slot = (linear >> 12) % direct_windows::slots;
    if (in_page + size > 0x1000 || windows.page[slot] != page) return nullptr;
    const direct_window& w = windows.window[slot];
    for (int i = 0; i < direct_window::counters; ++i)
        if (w.counter[i] != nullptr && *w.counter[i] != w.count[i]) return nullptr;
    for (int i = 0; i < direct_window::words; ++i)
        if (w.word[i] != nullptr && load32(w.word[i]) != w.value[i]) return nullptr;
    if (w.clock != nullptr) {
        const uint64_t next = *w.clock + *w.step;
        if (next >= *w.deadline) return nullptr;
        *w.clock = next;
    }
    return w.bytes + in_page;
}

// Accesses that found no window (Memory.cpp): a window is asked for, else the backend
// makes the access.
uint32_t read_slow(uint32_t linear, unsigned size);
void write_slow(uint32_t linear, unsigned size, uint32_t value);

}  // namespace detail

inline uint8_t peek8(uint32_t linear) {
    if (const uint8_t* at = detail::direct_bytes(linear, 1)) return *at;
    return static_cast<uint8_t>(detail::read_slow(linear, 1));
}
inline uint16_t peek16(uint32_t linear) {
    if (const uint8_t* at = detail::direct_bytes(linear, 2)) return static_cast<uint16_t>(at[0] | at[1] << 8);
    return static_cast<uint16_t>(detail::read_slow(linear, 2));
}
inline uint32_t peek32(uint32_t linear) {
    if (const uint8_t* at = detail::direct_bytes(linear, 4)) return detail::load32(at);
    return detail::read_slow(linear, 4);
}
inline void poke8(uint32_t linear, uint8_t value) {
    if (uint8_t* at = detail::direct_bytes(linear, 1)) {
        *at = value;
        return;
    }
    detail::write_slow(linear, 1, value);
}
inline void poke16(uint32_t linear, uint16_t value) {
    if (uint8_t* at = detail::direct_bytes(linear, 2)) {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
        return;
    }
    detail::write_slow(linear, 2, value);
}
inline void poke32(uint32_t linear, uint32_t value) {
    if (uint8_t* at = detail::direct_bytes(linear, 4)) {
        const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        std::memcpy(at, bytes, 4);
        return;
    }
    detail::write_slow(linear, 4, value);
}

// Bulk copies between the flat address space and the program's own buffers.
void copy_from_linear(uint32_t linear, std::span<uint8_t> out);
void copy_to_linear(uint32_t linear, std::span<const uint8_t> in);
// Sets `count` bytes from `linear` to `value`.
void fill_linear(uint32_t linear, uint8_t value, uint32_t count);

// The BIOS data area's timer tick count at 0x0040:006C, read with interrupts disabled.
constexpr uint32_t bios_tick_address = 0x46C;
uint32_t bios_tick_count();

}  // namespace dos
