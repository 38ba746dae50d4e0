#pragma once
// Reads and writes of the flat address space, by linear address (see Backend.h).
// Multi-byte values are little-endian.
//
// An access of 1, 2 or 4 bytes inside one page first tries the page's direct window
// (Backend.h), which the backend hands out for pages of plain memory: a few recent windows
// are kept by page, and the backend drops them all on every change they depend on (a new
// mapping, an injected fault, a rewritten table entry), so that the next access goes
// through the backend again; a device page also counts the access on the backend's clock,
// up to the next event due. Everything else goes through the backend.
//
// The window state is kept in 64-bit words and pointers, and aligned values are stored as
// 32-bit or 16-bit words, so that the compiler knows a store into a page cannot change the
// window state: a loop of accesses to one page checks little more than the clock.

#include "base/ByteOrder.h"
#include "host/dos/Backend.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace dos {

namespace detail {

// The direct windows in use, by page number modulo the slot count, and the window opened
// last (a walk stays in one page for long), checked first; emptied when a backend is
// installed. A slot is 64 bytes, so that finding it costs a shift.
struct direct_slot {
    uint64_t page;
    direct_window window;
    uint64_t unused[3];
};
static_assert(sizeof(direct_slot) == 64);

struct direct_windows {
    static constexpr uint32_t slots = 4;
    static constexpr uint64_t no_page = 1;  // never a page address
    // A page the backend refused is asked again only after this many accesses.
    static constexpr uint64_t refusal_accesses = 256;
    direct_slot last = {no_page, {}, {}};
    direct_slot slot[slots] = {{no_page, {}, {}}, {no_page, {}, {}}, {no_page, {}, {}}, {no_page, {}, {}}};
    uint64_t refused_page = no_page;
    uint64_t refused_left = 0;
    // The clock of windows without one: steps of 0 that never reach the deadline, so that
    // every access counts the same way.
    uint64_t no_clock = 0;
    uint64_t no_step = 0;
    uint64_t never = UINT64_MAX;
    void clear()
    {
        last.page = no_page;
        for (direct_slot& s : slot) s.page = no_page;
        refused_page = no_page;
        refused_left = 0;
    }
};
inline direct_windows windows;

// The host bytes of `size` bytes at `linear` in `at`, through a window that holds, with
// `accesses` accesses to them counted on the backend's clock (each would have passed on
// its own: the last one stays below the deadline); false when they must go through the
// backend.
inline bool direct_bytes(uint32_t linear, unsigned size, uint8_t*& at, uint64_t accesses = 1) {
    const uint32_t in_page = linear & 0xFFF;
    const uint64_t page = linear - in_page;
    // (An aligned access never crosses the page: the compiler drops this test then.)
    if ((linear & (size - 1)) != 0 && in_page + size > 0x1000) [[unlikely]]
        return false;
    const direct_slot* s = &windows.last;
    if (s->page != page) [[unlikely]] {
        s = &windows.slot[(linear >> 12) % direct_windows::slots];
        if (s->page != page) return false;
    }
    const direct_window& w = s->window;
    const uint64_t next = *w.clock + accesses * *w.step;
    if (next >= *w.deadline) [[unlikely]]
        return false;
    *w.clock = next;
    at = w.bytes + in_page;
    return true;
}

// Accesses that found no window (Memory.cpp): a window is asked for, else the backend
// makes the access.
uint32_t read_slow(uint32_t linear, unsigned size);
void write_slow(uint32_t linear, unsigned size, uint32_t value);
// write_read_back32 value by value through poke32 and peek32.
std::size_t write_read_back32_slow(uint32_t linear, std::span<const uint32_t> values, uint32_t& last_read);

}  // namespace detail

inline uint8_t peek8(uint32_t linear) {
    if (uint8_t* at; detail::direct_bytes(linear, 1, at)) return *at;
    return static_cast<uint8_t>(detail::read_slow(linear, 1));
}
inline uint16_t peek16(uint32_t linear) {
    if (uint8_t* at; detail::direct_bytes(linear, 2, at)) {
        if ((linear & 1) == 0) return *reinterpret_cast<const uint16_t*>(at);
        return ReadLe16(at);
    }
    return static_cast<uint16_t>(detail::read_slow(linear, 2));
}
inline uint32_t peek32(uint32_t linear) {
    if (uint8_t* at; detail::direct_bytes(linear, 4, at)) {
        if ((linear & 3) == 0) return *reinterpret_cast<const uint32_t*>(at);
        return ReadLe32(at);
    }
    return detail::read_slow(linear, 4);
}
inline void poke8(uint32_t linear, uint8_t value) {
    if (uint8_t* at; detail::direct_bytes(linear, 1, at)) {
        *at = value;
        return;
    }
    detail::write_slow(linear, 1, value);
}
inline void poke16(uint32_t linear, uint16_t value) {
    if (uint8_t* at; detail::direct_bytes(linear, 2, at)) {
        if ((linear & 1) == 0) {
            *reinterpret_cast<uint16_t*>(at) = value;
            return;
        }
        WriteLe16(at, value);
        return;
    }
    detail::write_slow(linear, 2, value);
}
inline void poke32(uint32_t linear, uint32_t value) {
    if (uint8_t* at; detail::direct_bytes(linear, 4, at)) {
        if ((linear & 3) == 0) {
            *reinterpret_cast<uint32_t*>(at) = value;
            return;
        }
        WriteLe32(at, value);
        return;
    }
    detail::write_slow(linear, 4, value);
}

// Writes each of `values` in turn to the 32-bit word at `linear` and reads the word back
// after each write, as poke32 and peek32 would, and stops at the first value that reads
// back otherwise. Returns how many values read back as written (values.size() when all
// did); `last_read` is the last value read. One check of the page's window covers all the
// accesses, so that a memory test's walk costs little more than the accesses themselves.
inline std::size_t write_read_back32(uint32_t linear, std::span<const uint32_t> values, uint32_t& last_read) {
    uint8_t* at;
    if ((linear & 3) == 0 && detail::direct_bytes(linear, 4, at, 2 * uint64_t{values.size()})) [[likely]] {
        volatile uint32_t* word = reinterpret_cast<uint32_t*>(at);
        std::size_t good = 0;
        uint32_t read = 0;
        for (; good < values.size(); ++good) {
            *word = values[good];
            read = *word;
            if (read != values[good]) [[unlikely]]
                break;
        }
        if (!values.empty()) last_read = read;
        return good;
    }
    return detail::write_read_back32_slow(linear, values, last_read);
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
