#include "host/sim/PhysicalMemory.h"

#include <algorithm>
#include <cstring>

namespace sim {

physical_memory::physical_memory(virtual_clock& clock, stray_log& strays)
    : clock_(clock), strays_(strays) {}

bool physical_memory::add(region r) {
    if (r.info.size == 0 || r.end() > (uint64_t{1} << 32)) return false;
    for (const region& o : regions_)
        if (r.info.base < o.end() && o.info.base < r.end()) return false;
    if (r.info.what != kind::device) r.pages.resize((r.info.size + page_size - 1) / page_size);
    auto at = std::find_if(regions_.begin(), regions_.end(),
                           [&](const region& o) { return o.info.base > r.info.base; });
    regions_.insert(at, std::move(r));
    last_hit_ = 0;
    ++generation_;
    return true;
}

bool physical_memory::add_ram(uint32_t base, uint64_t size, std::string name) {
    return add(region{{base, size, kind::ram, std::move(name)}, {}, nullptr});
}

bool physical_memory::add_rom(uint32_t base, uint64_t size, std::string name) {
    return add(region{{base, size, kind::rom, std::move(name)}, {}, nullptr});
}

bool physical_memory::attach(uint32_t base, uint64_t size, std::shared_ptr<memory_device> device,
                             std::string name) {
    if (!device) return false;
    return add(region{{base, size, kind::device, std::move(name)}, {}, std::move(device)});
}

bool physical_memory::remove(uint32_t base) {
    auto it = std::find_if(regions_.begin(), regions_.end(),
                           [&](const region& r) { return r.info.base == base; });
    if (it == regions_.end()) return false;
    regions_.erase(it);
    last_hit_ = 0;
    ++generation_;
    return true;
}

physical_memory::region* physical_memory::find(uint32_t address) {
    if (last_hit_ < regions_.size()) {
        region& r = regions_[last_hit_];
        if (address >= r.info.base && address < r.end()) return &r;
    }
    auto it = std::upper_bound(regions_.begin(), regions_.end(), address,
                               [](uint32_t a, const region& r) { return a < r.info.base; });
    if (it == regions_.begin()) return nullptr;
    --it;
    if (address >= it->end()) return nullptr;
    last_hit_ = static_cast<size_t>(it - regions_.begin());
    return &*it;
}

uint8_t physical_memory::byte_at(const region& r, uint32_t offset) const {
    const auto& p = r.pages[offset / page_size];
    return p ? (*p)[offset % page_size] : 0;
}

uint8_t* physical_memory::byte_for_write(region& r, uint32_t offset) {
    auto& p = r.pages[offset / page_size];
    if (!p) p = std::make_unique<page>(page{});
    return &(*p)[offset % page_size];
}

uint8_t* physical_memory::ram_page(uint32_t address) {
    region* r = find(address);
    if (r == nullptr || r->info.what != kind::ram) return nullptr;
    const uint32_t offset = address - r->info.base;
    if ((r->info.base % page_size) != 0 || uint64_t{offset / page_size + 1} * page_size > r->info.size)
        return nullptr;  // a page that the region does not hold whole
    return byte_for_write(*r, offset - offset % page_size);
}

bool physical_memory::direct(uint32_t address, direct_page& out, bool& device) {
    region* r = find(address);
    if (r == nullptr || address % page_size != 0 || uint64_t{address} + page_size > r->end()) return false;
    device = r->info.what == kind::device;
    if (device) return r->device->direct(address - r->info.base, out);
    if (r->info.what != kind::ram) return false;
    out = direct_page{};
    out.data = ram_page(address);
    return out.data != nullptr;
}

uint32_t physical_memory::read(uint32_t address, unsigned size) {
    region* r = find(address);
    if (r == nullptr) {
        strays_.record(stray_access::space::physical, address, size, false, 0);
        return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
    }
    if (uint64_t{address} + size > r->end()) return read_bytes(address, size);
    uint32_t offset = address - r->info.base;
    if (r->info.what == kind::device) {
        clock_.tick();
        return r->device->read(offset, size);
    }
    if (offset % page_size + size <= page_size) {
        const auto& p = r->pages[offset / page_size];
        if (!p) return 0;
        uint32_t v = 0;
        std::memcpy(&v, p->data() + offset % page_size, size);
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
        strays_.record(stray_access::space::rom_write, address, size, true, value);
        return;
    case kind::ram:
        if (offset % page_size + size <= page_size) {
            std::memcpy(byte_for_write(*r, offset), &value, size);
            return;
        }
        return write_bytes(address, size, value);
    }
}

uint32_t physical_memory::read_bytes(uint32_t address, unsigned size) {
    uint32_t v = 0;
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
            size_t n = std::min<uint64_t>({out.size() - i, page_size - offset % page_size,
                                           r->end() - a});
            const auto& p = r->pages[offset / page_size];
            if (p) std::memcpy(out.data() + i, p->data() + offset % page_size, n);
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
        if (r != nullptr && r->info.what == kind::ram) {
            uint32_t offset = a - r->info.base;
            size_t n = std::min<uint64_t>({in.size() - i, page_size - offset % page_size,
                                           r->end() - a});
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
        uint64_t a = uint64_t{address} + i;
        region* r = a < (uint64_t{1} << 32) ? find(static_cast<uint32_t>(a)) : nullptr;
        if (r == nullptr || r->info.what == kind::device) {
            all = false;
            continue;
        }
        *byte_for_write(*r, static_cast<uint32_t>(a) - r->info.base) = bytes[i];
    }
    return all;
}

std::vector<physical_memory::region_info> physical_memory::regions() const {
    std::vector<region_info> out;
    for (const region& r : regions_) out.push_back(r.info);
    return out;
}

const physical_memory::region_info* physical_memory::region_at(uint32_t address) const {
    for (const region& r : regions_)
        if (address >= r.info.base && address < r.end()) return &r.info;
    return nullptr;
}

}  // namespace sim
