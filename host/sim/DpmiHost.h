#pragma once
// The simulated DPMI 0.9 host: LDT descriptors, DOS memory blocks in conventional memory,
// memory blocks in extended RAM (identity-mapped), locks, physical mappings (through
// address_space) and the version answer. Any function can be made to fail by a test or
// the configuration (`fail_call`).

#include "host/dos/Backend.h"
#include "host/sim/AddressSpace.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace sim {

class dpmi_host {
public:
    struct descriptor {
        uint32_t base = 0;
        uint32_t limit = 0;
    };
    struct block {
        uint32_t start;  // DOS blocks: in paragraphs; memory blocks: linear address
        uint32_t size;   // DOS blocks: paragraphs; memory blocks: bytes
    };

    explicit dpmi_host(address_space& space) : space_(space) {}

    // Conventional memory that DOS blocks come from, in paragraphs [first, end).
    void set_dos_arena(uint16_t first_segment, uint32_t end_segment);
    // Extended memory that memory blocks come from, by linear (= physical) address.
    void set_memory_arena(uint32_t base, uint64_t size);
    // Memory blocks start this many bytes past a 4 KiB boundary (as a run time's heap
    // returns them); default 0.
    void set_block_offset(uint32_t offset) { block_offset_ = offset & 0xFFF; }

    // The DPMI functions by number (0000h, 0001h, 0007h, 0008h, 0100h, 0101h, 0300h,
    // 0400h, 0501h, 0502h, 0600h, 0601h, 0800h, 0801h). The `count`-th call from now of
    // `function` (1 = the next one) fails; 0 removes the injection.
    void fail_call(uint16_t function, unsigned count = 1);
    // Consumes one call of `function`: false when an injected failure hits it.
    bool call_allowed(uint16_t function);

    bool alloc_descriptors(uint16_t count, uint16_t& first);
    bool free_descriptor(uint16_t selector);
    bool set_base(uint16_t selector, uint32_t base);
    bool set_limit(uint16_t selector, uint32_t limit);
    std::optional<descriptor> find_descriptor(uint16_t selector) const;
    size_t descriptors_in_use() const { return descriptors_.size(); }

    bool alloc_dos(uint16_t paragraphs, uint16_t& segment, uint16_t& selector);
    bool free_dos(uint16_t selector);
    uint32_t free_dos_paragraphs() const;

    bool alloc_memory(uint32_t size, uint32_t& linear);
    bool free_memory(uint32_t linear);

    bool lock(uint32_t linear, uint32_t size);
    bool unlock(uint32_t linear, uint32_t size);
    size_t locked_regions() const { return locks_.size(); }

    bool map(uint32_t physical, uint32_t size, uint32_t& linear);
    bool unmap(uint32_t linear);

    // 0.90, 32-bit host, no virtual memory (true DOS mode), PICs at 08h and 70h.
    dos::dpmi_version version{0, 90, 0x0001, 6, 0x08, 0x70};

private:
    address_space& space_;
    std::map<uint16_t, descriptor> descriptors_;
    std::map<uint16_t, block> dos_blocks_;  // by selector
    uint16_t dos_first_ = 0x2000;
    uint32_t dos_end_ = 0xA000;
    std::vector<block> memory_blocks_;  // sorted by start
    uint32_t memory_base_ = 0x100000;
    uint64_t memory_end_ = 0x100000;
    uint32_t block_offset_ = 0;
    std::vector<block> locks_;
    std::map<uint16_t, unsigned> failures_;
};

}  // namespace sim
