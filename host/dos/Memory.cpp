/*
 * Holds the slow paths of the inline accesses: a miss asks the backend for the page's window,
 * retries the direct path, and otherwise uses the backend's sized reads and writes. One refused
 * page is remembered, so its next 256 misses skip the request. Bulk copies and fills always use
 * the backend's block calls.
 */
#include "host/dos/Memory.h"

#include "host/dos/Backend.h"
#include "host/dos/Cpu.h"

#include <algorithm>
#include <array>

namespace dos {

namespace detail {

namespace {

// Asks the backend for the window of the page of `linear` (not again for a while after a
// refusal); true when one now stands in the page's slot.
bool open_window(backend& b, uint32_t linear) {
    const uint64_t page = linear & ~0xFFFu;
    if (page == windows.refused_page && windows.refused_left > 0) {
        --windows.refused_left;
        return false;
    }
    // The same slot index that direct_bytes uses, so a window opened here is found there.
    direct_slot& slot = windows.slot[(linear >> 12) % direct_windows::slots];
    direct_window w;
    if (!b.open_direct_window(static_cast<uint32_t>(page), w) || w.bytes == nullptr) {
        slot.page = direct_windows::no_page;
        windows.refused_page = page;
        windows.refused_left = direct_windows::refusal_accesses;
        return false;
    }
    // A window without a clock gets the shared zero clock, whose zero steps never reach the
    // UINT64_MAX deadline, so direct_bytes needs no null test.
    if (w.clock == nullptr) {
        w.clock = &windows.no_clock;
        w.step = &windows.no_step;
        w.deadline = &windows.never;
    }
    slot.page = page;
    slot.window = w;
    windows.last = slot;
    return true;
}

}  // namespace

uint32_t read_slow(uint32_t linear, unsigned size) {
    backend& b = current_backend();
    // The retry can still fail, for a misaligned access across the page end or a clock at its
    // deadline; then the backend makes the access.
    if (open_window(b, linear))
        if (uint8_t* at; direct_bytes(linear, size, at)) return ReadLeBytes(at, size);
    switch (size) {
    case 1: return b.read8(linear);
    case 2: return b.read16(linear);
    default: return b.read32(linear);
    }
}

void write_slow(uint32_t linear, unsigned size, uint32_t value) {
    backend& b = current_backend();
    if (open_window(b, linear))
        if (uint8_t* at; direct_bytes(linear, size, at)) return WriteLeBytes(at, size, value);
    switch (size) {
    case 1: return b.write8(linear, static_cast<uint8_t>(value));
    case 2: return b.write16(linear, static_cast<uint16_t>(value));
    default: return b.write32(linear, value);
    }
}

// Each access goes through poke32 and peek32 on its own, so a window may open or close midway
// through the walk.
std::size_t write_read_back32_slow(uint32_t linear, std::span<const uint32_t> values, uint32_t& last_read) {
    for (std::size_t good = 0; good < values.size(); ++good) {
        poke32(linear, values[good]);
        last_read = peek32(linear);
        if (last_read != values[good]) return good;
    }
    return values.size();
}

}  // namespace detail

void drop_direct_windows() { detail::windows.clear(); }

void copy_from_linear(uint32_t linear, std::span<uint8_t> out) {
    current_backend().read_block(linear, out);
}

void copy_to_linear(uint32_t linear, std::span<const uint8_t> in) {
    current_backend().write_block(linear, in);
}

// Writes in chunks of at most 4096 bytes from one filled buffer; a count of 0 writes nothing.
void fill_linear(uint32_t linear, uint8_t value, uint32_t count) {
    std::array<uint8_t, 4096> chunk;
    chunk.fill(value);
    while (count > 0) {
        uint32_t n = std::min<uint32_t>(count, chunk.size());
        current_backend().write_block(linear, std::span<const uint8_t>(chunk.data(), n));
        linear += n;
        count -= n;
    }
}

uint32_t bios_tick_count() {
    // Interrupts stay off during the read, and the guard restores them as it found them.
    interrupts_off_guard off;
    return peek32(bios_tick_address);
}

}  // namespace dos
