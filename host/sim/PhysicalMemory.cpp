/*
 * Implements the physical address space as a vector of regions kept sorted by base. Every access
 * goes through find, which tries the region hit last and otherwise does a binary search. RAM and
 * ROM bytes sit behind per-page pointers that page_for_write fills on first write from aligned
 * anonymous mappings of up to 512 pages; reading a page that was never filled returns zeros
 * without allocating. read and write handle an access that stays inside one page directly; one
 * that crosses a page or region end is handed to read_bytes or write_bytes, which call them again
 * one byte at a time. Adding or removing a region and watching a page raise generation_ and call
 * changed(); note_write also calls changed() for writes into watched pages.
 */
#include "host/sim/PhysicalMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace sim {

physical_memory::physical_memory(virtual_clock& clock, stray_log& strays)
    : clock_(clock), strays_(strays) {}

physical_memory::block::block(size_t bytes) {
    // align is 512 × 4096 = 2 MiB, and it stays the same even when a block holds fewer pages (the
    // last block of a region).
    const size_t align = size_t{block_pages} * page_size;
    // Mapped one alignment larger, then trimmed to an aligned range of the size wanted.
    void* mapped = ::mmap(nullptr, bytes + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The throw happens before page_for_write stores any pointer, so a failed allocation leaves
    // the block's pages null.
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    // align is a power of two, so the mask rounds start up to the next 2 MiB boundary. For
    // example, an offset of 0x1000 into a 2 MiB unit gives a head of 0x1FF000 bytes to unmap.
    const uintptr_t aligned = (start + align - 1) & ~uintptr_t{align - 1};
    if (aligned > start) ::munmap(mapped, aligned - start);
    // The head and the tail together always add up to align, so exactly `bytes` stay mapped. In
    // the example above, mapping 4 MiB for a 2 MiB block leaves a tail of 2 MiB − 0x1FF000 =
    // 0x1000.
    if (const uintptr_t tail = start + bytes + align - (aligned + bytes); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    bytes_ = reinterpret_cast<uint8_t*>(aligned);
    size_ = bytes;
#ifdef MADV_HUGEPAGE
    ::madvise(bytes_, size_, MADV_HUGEPAGE);  // a hint only: small pages serve as well
#endif
}

// Moving leaves the source null, so only one block ever unmaps a given mapping.
physical_memory::block::block(block&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

physical_memory::block& physical_memory::block::operator=(block&& other) noexcept {
    if (this != &other) {
        // The mapping this block already holds is released before it takes over the other's, so
        // move-assigning into a used slot does not leak.
        if (bytes_ != nullptr) ::munmap(bytes_, size_);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

physical_memory::block::~block() {
    if (bytes_ != nullptr) ::munmap(bytes_, size_);
}

// End is exclusive: base 0xFFFF0000 with size 0x10000 ends exactly at 4 GiB and is accepted. The
// overlap test compares half-open ranges, so regions that merely touch are allowed.
bool physical_memory::add(region r) {
    if (r.info.size == 0 || r.end() > (uint64_t{1} << 32)) return false;
    for (const region& o : regions_)
        if (r.info.base < o.end() && o.info.base < r.end()) return false;
    if (r.info.what != kind::device) {
        // A partial last page still gets an entry: size 0x1800 gives 2 pages and 1 block. Device
        // regions keep all three vectors empty.
        const uint64_t pages = (r.info.size + page_size - 1) / page_size;
        r.pages.resize(pages, nullptr);
        r.blocks.resize((pages + block_pages - 1) / block_pages);
        r.watched.resize(pages, false);
    }
    auto at = std::find_if(regions_.begin(), regions_.end(),
                           [&](const region& o) { return o.info.base > r.info.base; });
    // Inserting before the first region with a larger base keeps regions_ sorted, which find's
    // binary search needs. The cached index must be reset because insertion shifts the indices.
    regions_.insert(at, std::move(r));
    last_hit_ = 0;
    ++generation_;
    changed();
    return true;
}

bool physical_memory::add_ram(uint32_t base, uint64_t size, std::string name) {
    return add(region{{base, size, kind::ram, std::move(name)}, {}, {}, {}, false, nullptr});
}

bool physical_memory::add_rom(uint32_t base, uint64_t size, std::string name) {
    return add(region{{base, size, kind::rom, std::move(name)}, {}, {}, {}, false, nullptr});
}

bool physical_memory::attach(uint32_t base, uint64_t size, std::shared_ptr<memory_device> device,
                             std::string name) {
    if (!device) return false;
    return add(region{{base, size, kind::device, std::move(name)}, {}, {}, {}, false, std::move(device)});
}

bool physical_memory::remove(uint32_t base) {
    auto it = std::find_if(regions_.begin(), regions_.end(),
                           [&](const region& r) { return r.info.base == base; });
    if (it == regions_.end()) return false;
    // Erasing the region destroys its blocks and unmaps them. Pointers from ram_page or
    // watched_ram_page into it are dangling from here on; the generation bump tells holders of
    // direct pages to drop them.
    regions_.erase(it);
    last_hit_ = 0;
    ++generation_;
    changed();
    return true;
}

physical_memory::region* physical_memory::find(uint32_t address) {
    if (last_hit_ < regions_.size()) {
        region& r = regions_[last_hit_];
        if (address >= r.info.base && address < r.end()) return &r;
    }
    // upper_bound finds the first region whose base is above the address, and the one before it is
    // the only candidate. Example: with RAM at 0 (size 0xA0000) and a region at 0xC0000, address
    // 0xB0000 lands on RAM, fails the end check and returns null.
    auto it = std::upper_bound(regions_.begin(), regions_.end(), address,
                               [](uint32_t a, const region& r) { return a < r.info.base; });
    if (it == regions_.begin()) return nullptr;
    --it;
    if (address >= it->end()) return nullptr;
    last_hit_ = static_cast<size_t>(it - regions_.begin());
    return &*it;
}

// The bytes of the page that holds `offset`, with the zeroed block around it taken on first
// use (one mapping for many pages, so that walking fresh memory costs no allocation per
// page).
uint8_t* physical_memory::page_for_write(region& r, uint32_t offset) {
    const size_t index = offset / page_size;
    if (r.pages[index] == nullptr) {
        // Pages are filled a whole block at a time, so within a block either every pointer is null
        // or none is. For a 600-page region, index 550 maps pages 512–599: a count of 88.
        const size_t first = index - index % block_pages;
        const size_t count = std::min<size_t>(block_pages, r.pages.size() - first);
        block bytes(count * page_size);
        for (size_t i = 0; i < count; ++i) r.pages[first + i] = bytes.data() + i * page_size;
        r.blocks[first / block_pages] = std::move(bytes);
    }
    return r.pages[index];
}

uint8_t* physical_memory::byte_for_write(region& r, uint32_t offset) {
    return page_for_write(r, offset) + offset % page_size;
}

void physical_memory::note_write(const region& r, uint32_t offset, uint64_t size) const {
    if (!r.any_watched || size == 0) return;
    // Touching several watched pages still calls changed() only once. The bound on watched.size()
    // keeps an empty vector (ROM never watched, device regions) from being indexed.
    for (uint64_t p = offset / page_size; p <= (offset + size - 1) / page_size && p < r.watched.size(); ++p)
        if (r.watched[p]) {
            changed();
            return;
        }
}

uint8_t* physical_memory::ram_page(uint32_t address) {
    region* r = find(address);
    if (r == nullptr || r->info.what != kind::ram) return nullptr;
    const uint32_t offset = address - r->info.base;
    // Only whole, aligned pages are handed out. A region at 0x1000 of size 0x1800 gives a null for
    // its second page, because (1+1) × 4096 exceeds 0x1800.
    if ((r->info.base % page_size) != 0 || uint64_t{offset / page_size + 1} * page_size > r->info.size)
        return nullptr;  // a page that the region does not hold whole
    // Withholding watched pages makes every write to them go through write and note_write, which
    // report the change.
    if (r->watched[offset / page_size]) return nullptr;
    return page_for_write(*r, offset - offset % page_size);
}

const uint8_t* physical_memory::watched_ram_page(uint32_t address) {
    region* r = find(address);
    if (r == nullptr || r->info.what != kind::ram) return nullptr;
    const uint32_t offset = address - r->info.base;
    if ((r->info.base % page_size) != 0 || uint64_t{offset / page_size + 1} * page_size > r->info.size)
        return nullptr;
    const size_t index = offset / page_size;
    // The first watch alone raises the generation, so pages already handed out by ram_page or
    // direct get dropped by their holders. Later calls just return the same bytes.
    if (!r->watched[index]) {
        // Bytes of the page handed out before (direct pages, windows) are dropped.
        r->watched[index] = true;
        r->any_watched = true;
        ++generation_;
        changed();
    }
    return page_for_write(*r, offset - offset % page_size);
}

bool physical_memory::direct(uint32_t address, direct_page& out, bool& device) {
    region* r = find(address);
    // The whole page must lie in one region. A device decides for itself whether it offers the
    // page; ROM is refused after the device check.
    if (r == nullptr || address % page_size != 0 || uint64_t{address} + page_size > r->end()) return false;
    device = r->info.what == kind::device;
    if (device) return r->device->direct(address - r->info.base, out);
    if (r->info.what != kind::ram) return false;
    // The output is reset so that a RAM page carries only data, with the other fields at their
    // defaults.
    out = direct_page{};
    out.data = ram_page(address);
    return out.data != nullptr;
}

uint32_t physical_memory::read(uint32_t address, unsigned size) {
    region* r = find(address);
    if (r == nullptr) {
        strays_.record(stray_access::space::physical, address, size, false, 0);
        // Shifting 1u by 32 is undefined, so size 4 is handled separately. Size 2 gives 0xFFFF and
        // size 1 gives 0xFF.
        return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
    }
    // Splitting into bytes lets part of the value come from the next region or from a hole. A size
    // of 1 can never cross an end, so the recursion stops there.
    if (uint64_t{address} + size > r->end()) return read_bytes(address, size);
    uint32_t offset = address - r->info.base;
    if (r->info.what == kind::device) {
        // Only device accesses advance the clock, one tick per access whatever its size.
        clock_.tick();
        return r->device->read(offset, size);
    }
    if (offset % page_size + size <= page_size) {
        const uint8_t* p = r->pages[offset / page_size];
        // A page never written reads as zero and is not allocated by a read.
        if (!p) return 0;
        uint32_t v = 0;
        std::memcpy(&v, p + offset % page_size, size);
        return v;
    }
    return read_bytes(address, size);
}

void physical_memory::write(uint32_t address, unsigned size, uint32_t value) {
    region* r = find(address);
    if (r == nullptr) {
        strays_.record(stray_access::space::physical, address, size, true, value);
        return;
    }
    if (uint64_t{address} + size > r->end()) return write_bytes(address, size, value);
    uint32_t offset = address - r->info.base;
    switch (r->info.what) {
    case kind::device:
        clock_.tick();
        r->device->write(offset, size, value);
        return;
    case kind::rom:
        // ROM keeps its bytes; the write is only logged, as a rom_write stray. Only load changes
        // ROM.
        strays_.record(stray_access::space::rom_write, address, size, true, value);
        return;
    case kind::ram:
        if (offset % page_size + size <= page_size) {
            // The change is reported before the bytes are copied, even if this write is the one
            // that fills the page.
            note_write(*r, offset, size);
            std::memcpy(byte_for_write(*r, offset), &value, size);
            return;
        }
        return write_bytes(address, size, value);
    }
}

uint32_t physical_memory::read_bytes(uint32_t address, unsigned size) {
    uint32_t v = 0;
    // Byte i fills bits 8i upward, so the value is little-endian whatever the regions are.
    for (unsigned i = 0; i < size; ++i) v |= read(address + i, 1) << (8 * i);
    return v;
}

void physical_memory::write_bytes(uint32_t address, unsigned size, uint32_t value) {
    for (unsigned i = 0; i < size; ++i) write(address + i, 1, (value >> (8 * i)) & 0xFF);
}

void physical_memory::read_block(uint32_t address, std::span<uint8_t> out) {
    size_t i = 0;
    while (i < out.size()) {
        uint32_t a = address + static_cast<uint32_t>(i);
        region* r = find(a);
        if (r != nullptr && r->info.what != kind::device) {
            uint32_t offset = a - r->info.base;
            // Each chunk stops at the first of three limits: the end of the output, the end of the
            // page, or the end of the region. ROM is included here. Devices and holes go one byte
            // at a time through read, so they tick the clock or log a stray for each byte.
            size_t n = std::min<uint64_t>({out.size() - i, page_size - offset % page_size,
                                           r->end() - a});
            const uint8_t* p = r->pages[offset / page_size];
            if (p) std::memcpy(out.data() + i, p + offset % page_size, n);
            else std::memset(out.data() + i, 0, n);
            i += n;
        } else {
            out[i] = static_cast<uint8_t>(read(a, 1));
            ++i;
        }
    }
}

void physical_memory::write_block(uint32_t address, std::span<const uint8_t> in) {
    size_t i = 0;
    while (i < in.size()) {
        uint32_t a = address + static_cast<uint32_t>(i);
        region* r = find(a);
        // Only RAM is copied in chunks. ROM bytes go through write, so each one is logged as a
        // stray and dropped.
        if (r != nullptr && r->info.what == kind::ram) {
            uint32_t offset = a - r->info.base;
            size_t n = std::min<uint64_t>({in.size() - i, page_size - offset % page_size,
                                           r->end() - a});
            note_write(*r, offset, n);
            std::memcpy(byte_for_write(*r, offset), in.data() + i, n);
            i += n;
        } else {
            write(a, 1, in[i]);
            ++i;
        }
    }
}

bool physical_memory::load(uint32_t address, std::span<const uint8_t> bytes) {
    bool all = true;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The address is kept in 64 bits so that bytes past 4 GiB count as skipped instead of
        // wrapping around to address 0.
        uint64_t a = uint64_t{address} + i;
        region* r = a < (uint64_t{1} << 32) ? find(static_cast<uint32_t>(a)) : nullptr;
        if (r == nullptr || r->info.what == kind::device) {
            all = false;
            continue;
        }
        const uint32_t offset = static_cast<uint32_t>(a) - r->info.base;
        if (r->info.what == kind::ram) note_write(*r, offset, 1);
        *byte_for_write(*r, offset) = bytes[i];
    }
    return all;
}

std::vector<physical_memory::region_info> physical_memory::regions() const {
    std::vector<region_info> out;
    for (const region& r : regions_) out.push_back(r.info);
    return out;
}

}  // namespace sim
