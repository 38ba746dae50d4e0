/*
 * Keeps the identity ranges and the pool's mappings and answers translations through find, which
 * checks the cached last range first, then identity ranges, then the pool. Every change clears
 * that cache, bumps the generation and reports to the connected epoch, so callers must translate
 * again after any change.
 */
#include "host/sim/AddressSpace.h"

#include <algorithm>

namespace sim {

void address_space::add_identity(uint32_t base, uint64_t size) {
    // Empty ranges and ranges ending past 4 GiB are dropped silently.
    if (size == 0 || base + size > (uint64_t{1} << 32)) return;
    identity_.push_back({base, base, size});
    last_ = nullptr;
    ++generation_;
    changed();
}

std::optional<uint32_t> address_space::map(uint32_t physical, uint32_t size) {
    if (size == 0 || uint64_t{physical} + size > (uint64_t{1} << 32) || physical < 0x100000) return std::nullopt;
    uint64_t page_offset = physical & 0xFFF;
    // The span covers whole pages from the page holding physical: 0x12345678 with size 0x100 gives
    // offset 0x678 and span 0x1000, and in an empty pool the returned linear address is
    // 0x40000678.
    uint64_t span = (page_offset + size + 0xFFF) & ~uint64_t{0xFFF};
    // First fit in the pool, one guard page between ranges.
    uint64_t candidate = pool_base;
    for (const range& m : mappings_) {
        uint64_t m_start = m.linear & ~uint64_t{0xFFF};
        // Sorted order lets the first gap wide enough for span plus a guard page end the search;
        // otherwise the candidate moves past this range's last page plus the guard.
        if (candidate + span + 0x1000 <= m_start) break;
        candidate = std::max(candidate, ((m.linear + m.size + 0xFFF) & ~uint64_t{0xFFF}) + 0x1000);
    }
    if (candidate + span > pool_end) return std::nullopt;
    range r{candidate + page_offset, physical, size};
    auto at = std::find_if(mappings_.begin(), mappings_.end(), [&](const range& m) { return m.linear > r.linear; });
    mappings_.insert(at, r);
    // Clearing last_ matters because the insert can move the elements it points into.
    last_ = nullptr;
    ++generation_;
    changed();
    return static_cast<uint32_t>(r.linear);
}

bool address_space::unmap(uint32_t linear) {
    // Only the exact address map returned, page offset included, unmaps a range.
    auto it = std::find_if(mappings_.begin(), mappings_.end(), [&](const range& m) { return m.linear == linear; });
    if (it == mappings_.end()) return false;
    mappings_.erase(it);
    last_ = nullptr;
    ++generation_;
    changed();
    return true;
}

const address_space::range* address_space::find(uint32_t linear) const {
    auto in = [&](const range& r) { return linear >= r.linear && linear < r.linear + r.size; };
    if (last_ != nullptr && in(*last_)) return last_;
    for (const range& r : identity_)
        if (in(r)) return last_ = &r;
    if (linear >= pool_base && linear < pool_end) {
        for (const range& r : mappings_)
            if (in(r)) return last_ = &r;
    }
    return nullptr;
}

std::optional<address_space::translation> address_space::translate(uint32_t linear, uint64_t want) const {
    const range* r = find(linear);
    if (r == nullptr) return std::nullopt;
    return translation{static_cast<uint32_t>(r->physical + (linear - r->linear)),
                       std::min(want, r->linear + r->size - linear)};
}

}  // namespace sim
