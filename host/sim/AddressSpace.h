#pragma once
// The program's linear address space over the physical one. The first megabyte and the
// extended RAM from which DPMI memory blocks come are identity-mapped (linear = physical).
// A physical mapping (DPMI 0800h) gets a linear range in the mapping pool from 0x40000000
// to 0xBFFFFFFF, keeping the physical address's offset within its 4 KiB page, so that its
// linear base never equals its physical address. Any other linear address is unmapped: it
// reads all ones, drops writes and is recorded as a stray.

#include "host/sim/ChangeEpoch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

class address_space : public change_reporter {
public:
    static constexpr uint32_t pool_base = 0x40000000;
    static constexpr uint64_t pool_end = 0xC0000000;

    // Identity-mapped ranges.
    void add_identity(uint32_t base, uint64_t size);

    // DPMI 0800h/0801h. `map` fails for a zero size, a range passing 4 GiB, an address in
    // the first megabyte, or a full pool.
    std::optional<uint32_t> map(uint32_t physical, uint32_t size);
    bool unmap(uint32_t linear);
    size_t mappings() const { return mappings_.size(); }

    // The physical address of `linear`, and how many bytes from it translate contiguously
    // (at most `want`); nullopt when it is unmapped.
    struct translation {
        uint32_t physical;
        uint64_t contiguous;
    };
    std::optional<translation> translate(uint32_t linear, uint64_t want) const;
    // Rises whenever a range is added or removed.
    const uint64_t& generation() const { return generation_; }

private:
    struct range {
        uint64_t linear;
        uint64_t physical;
        uint64_t size;
    };
    const range* find(uint32_t linear) const;

    std::vector<range> identity_;
    std::vector<range> mappings_;  // sorted by linear
    // The range of the last translation (a program walks one range at a time); reset
    // whenever the ranges change.
    mutable const range* last_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace sim
