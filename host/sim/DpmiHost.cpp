/*
 * Keeps the DPMI host's records: descriptors by selector, DOS blocks each owning a descriptor, a
 * sorted list of memory blocks, locks and injected failures. DOS and memory blocks go to the
 * lowest gap that fits. Only `lock` and the mapping calls consult the address space; every other
 * call just updates these records.
 */
#include "host/sim/DpmiHost.h"

#include <algorithm>

namespace sim {

namespace {
// LDT selectors: index << 3, table indicator, privilege level 3.
constexpr uint16_t selector_of(unsigned index) { return static_cast<uint16_t>(index << 3 | 7); }
// LDT indices below 16 are never handed out, so the first selector is 16 << 3 | 7 = 0x87.
constexpr unsigned first_ldt_index = 16;
constexpr unsigned ldt_entries = 8192;
}  // namespace

void dpmi_host::set_dos_arena(uint16_t first_segment, uint32_t end_segment) {
    dos_first_ = first_segment;
    // The end is capped at segment A000h (640 KiB), whatever end segment is passed in.
    dos_end_ = std::min<uint32_t>(end_segment, 0xA000);
}

void dpmi_host::set_memory_arena(uint32_t base, uint64_t size) {
    memory_base_ = base;
    // The end is 64-bit, so a base plus size past 4 GiB does not wrap.
    memory_end_ = base + size;
}

void dpmi_host::fail_call(uint16_t function, unsigned count) {
    if (count == 0) failures_.erase(function);
    else failures_[function] = count;
}

// Each call decrements the count: after `fail_call(f, 3)`, two calls pass and the third fails,
// which also removes the injection.
bool dpmi_host::call_allowed(uint16_t function) {
    auto it = failures_.find(function);
    if (it == failures_.end()) return true;
    if (--it->second > 0) return true;
    failures_.erase(it);
    return false;
}

bool dpmi_host::alloc_descriptors(uint16_t count, uint16_t& first) {
    if (count == 0) return false;
    // Looks for the lowest run of `count` free indices in a row; with 0x87 already used, a request
    // for 2 gives 0x8F and 0x97.
    for (unsigned start = first_ldt_index; start + count <= ldt_entries; ++start) {
        bool free = true;
        for (unsigned i = 0; i < count && free; ++i) free = !descriptors_.count(selector_of(start + i));
        if (!free) continue;
        for (unsigned i = 0; i < count; ++i) descriptors_[selector_of(start + i)] = descriptor{};
        first = selector_of(start);
        return true;
    }
    return false;
}

bool dpmi_host::free_descriptor(uint16_t selector) {
    // A DOS block's selector is refused here; only `free_dos` releases it, together with its
    // block.
    for (const auto& [sel, b] : dos_blocks_)
        if (sel == selector) return false;  // belongs to a DOS block
    return descriptors_.erase(selector) == 1;
}

bool dpmi_host::set_base(uint16_t selector, uint32_t base) {
    auto it = descriptors_.find(selector);
    if (it == descriptors_.end()) return false;
    it->second.base = base;
    return true;
}

bool dpmi_host::set_limit(uint16_t selector, uint32_t limit) {
    auto it = descriptors_.find(selector);
    if (it == descriptors_.end()) return false;
    // Limits above 1 MiB must be page-granular (low 12 bits all ones).
    if (limit > 0xFFFFF && (limit & 0xFFF) != 0xFFF) return false;
    it->second.limit = limit;
    return true;
}

std::optional<dpmi_host::descriptor> dpmi_host::find_descriptor(uint16_t selector) const {
    auto it = descriptors_.find(selector);
    if (it == descriptors_.end()) return std::nullopt;
    return it->second;
}

bool dpmi_host::alloc_dos(uint16_t paragraphs, uint16_t& segment, uint16_t& selector) {
    if (paragraphs == 0) return false;
    std::vector<block> used;
    for (const auto& [sel, b] : dos_blocks_) used.push_back(b);
    std::sort(used.begin(), used.end(), [](const block& a, const block& b) { return a.start < b.start; });
    // Walks the blocks in start order and moves past each one it overlaps. With a block at 2000h
    // of 100h paragraphs, a request for 80h starts at 2100h.
    uint32_t candidate = dos_first_;
    for (const block& b : used) {
        if (candidate + paragraphs <= b.start) break;
        candidate = std::max(candidate, b.start + b.size);
    }
    if (candidate + paragraphs > dos_end_) return false;
    uint16_t sel = 0;
    // When no descriptor is free, nothing has been recorded yet, so the DOS arena is unchanged.
    if (!alloc_descriptors(1, sel)) return false;
    // The base is segment times 16 and the limit is the byte size minus one: 80h paragraphs give a
    // limit of 7FFh.
    descriptors_[sel] = descriptor{candidate << 4, uint32_t{paragraphs} * 16 - 1};
    dos_blocks_[sel] = block{candidate, paragraphs};
    segment = static_cast<uint16_t>(candidate);
    selector = sel;
    return true;
}

bool dpmi_host::free_dos(uint16_t selector) {
    auto it = dos_blocks_.find(selector);
    if (it == dos_blocks_.end()) return false;
    dos_blocks_.erase(it);
    descriptors_.erase(selector);
    return true;
}

uint32_t dpmi_host::free_dos_paragraphs() const {
    uint32_t used = 0;
    for (const auto& [sel, b] : dos_blocks_) used += b.size;
    // The total free, not the largest gap; 0 when the arena is empty.
    return dos_end_ > dos_first_ ? dos_end_ - dos_first_ - used : 0;
}

bool dpmi_host::alloc_memory(uint32_t size, uint32_t& linear) {
    if (size == 0) return false;
    // The offset is part of the space needed, so a page has room for both the offset and the
    // block.
    uint64_t need = uint64_t{block_offset_} + size;
    // Candidates start on 4 KiB pages. Each existing block's page start is compared, and a
    // candidate moves past a block's end rounded up to a page: offset 10h and size 1000h need
    // 1010h bytes from page 100000h.
    uint64_t candidate = (memory_base_ + 0xFFFull) & ~0xFFFull;
    for (const block& b : memory_blocks_) {
        uint64_t b_page = b.start & ~0xFFFull;
        if (candidate + need <= b_page) break;
        candidate = std::max<uint64_t>(candidate, (uint64_t{b.start} + b.size + 0xFFF) & ~0xFFFull);
    }
    if (candidate + need > memory_end_) return false;
    block nb{static_cast<uint32_t>(candidate + block_offset_), size};
    // Inserted before the first block that starts higher, so the vector stays sorted for the gap
    // search.
    auto at = std::find_if(memory_blocks_.begin(), memory_blocks_.end(), [&](const block& b) { return b.start > nb.start; });
    memory_blocks_.insert(at, nb);
    linear = nb.start;
    return true;
}

bool dpmi_host::free_memory(uint32_t linear) {
    // Only a block's exact start frees it.
    auto it = std::find_if(memory_blocks_.begin(), memory_blocks_.end(), [&](const block& b) { return b.start == linear; });
    if (it == memory_blocks_.end()) return false;
    memory_blocks_.erase(it);
    return true;
}

bool dpmi_host::lock(uint32_t linear, uint32_t size) {
    // The range must be nonempty and end within 4 GiB, and only its first byte has to translate.
    // Each lock is recorded separately, even when it repeats another.
    if (size == 0 || uint64_t{linear} + size > (uint64_t{1} << 32)) return false;
    if (!space_.translate(linear, 1)) return false;
    locks_.push_back({linear, size});
    return true;
}

bool dpmi_host::unlock(uint32_t linear, uint32_t size) {
    // Only a lock with the same start and size is released; one duplicate goes per call.
    auto it = std::find_if(locks_.begin(), locks_.end(), [&](const block& b) { return b.start == linear && b.size == size; });
    if (it == locks_.end()) return false;
    locks_.erase(it);
    return true;
}

bool dpmi_host::map(uint32_t physical, uint32_t size, uint32_t& linear) {
    // The address space chooses the linear address; `linear` is written only on success.
    auto l = space_.map(physical, size);
    if (!l) return false;
    linear = *l;
    return true;
}

bool dpmi_host::unmap(uint32_t linear) { return space_.unmap(linear); }

}  // namespace sim
