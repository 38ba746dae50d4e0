#pragma once
// The simulated PC's physical address space: a sorted list of non-overlapping regions,
// each plain RAM, ROM, or a device window.
//   - RAM and ROM hold their bytes in 4 KiB pages, taken zeroed from the system in blocks
//     of 2 MiB when a page of the block is first written (unwritten memory reads 0);
//     accesses to them take the fast path, never a device call, and do not advance the
//     clock.
//   - ROM drops writes from the program (recorded as strays); `load` fills it.
//   - A device window forwards each access to its memory_device and advances the clock by
//     one step (see VirtualClock.h).
//   - An address in no region reads all ones and drops writes, recorded as a stray.
// An access that crosses a region's end is split into bytes. Multi-byte values are
// little-endian.

#include "host/sim/ChangeEpoch.h"
#include "host/sim/MemoryDevice.h"
#include "host/sim/StrayLog.h"
#include "host/sim/VirtualClock.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sim {

class physical_memory : public change_reporter {
public:
    enum class kind : uint8_t { ram, rom, device };

    struct region_info {
        uint32_t base;
        uint64_t size;
        kind what;
        std::string name;
    };

    physical_memory(virtual_clock& clock, stray_log& strays);

    // Each returns false (and adds nothing) when the range is empty, passes 4 GiB or
    // overlaps a region already present.
    bool add_ram(uint32_t base, uint64_t size, std::string name);
    bool add_rom(uint32_t base, uint64_t size, std::string name);
    bool attach(uint32_t base, uint64_t size, std::shared_ptr<memory_device> device, std::string name);
    // Removes the region that starts at `base`; false when there is none.
    bool remove(uint32_t base);

    uint32_t read(uint32_t address, unsigned size);
    void write(uint32_t address, unsigned size, uint32_t value);
    void read_block(uint32_t address, std::span<uint8_t> out);
    void write_block(uint32_t address, std::span<const uint8_t> in);

    // The bytes of the RAM page (4 KiB, aligned) that holds `address`, allocated on first
    // use, for device models that read and write system memory in bulk; null when the
    // address is not RAM or the page is watched (below). The pointer stays valid while the
    // region exists.
    uint8_t* ram_page(uint32_t address);
    // The bytes of the RAM page that holds `address`, for a device that reads page-table
    // entries there: from now on the page is watched, so that every write into it counts
    // as a change (ChangeEpoch.h) and its bytes are no longer handed out for writing (by
    // ram_page or as a direct page). Null when the address is not RAM.
    const uint8_t* watched_ram_page(uint32_t address);
    // The 4 KiB page at `address` (aligned) as a direct page (MemoryDevice.h): a RAM page,
    // or a device's page that the device offers; `device` tells which. False for ROM,
    // holes and pages that a region does not hold whole.
    bool direct(uint32_t address, direct_page& out, bool& device);
    // Rises whenever a region is added or removed or a page becomes watched (so that cached
    // direct pages are dropped).
    const uint64_t& generation() const { return generation_; }

    // Fills RAM or ROM directly (a firmware image, a test fixture); bytes outside RAM and
    // ROM are skipped. Returns false when any byte was skipped.
    bool load(uint32_t address, std::span<const uint8_t> bytes);

    std::vector<region_info> regions() const;

private:
    static constexpr uint32_t page_size = 4096;
    static constexpr uint32_t block_pages = 512;
    // Zeroed host memory for up to block_pages pages, mapped from the system at once and
    // aligned to its size, so that the system may back it with large pages.
    class block {
    public:
        block() = default;
        explicit block(size_t bytes);
        block(block&& other) noexcept;
        block& operator=(block&& other) noexcept;
        ~block();
        uint8_t* data() const { return bytes_; }

    private:
        uint8_t* bytes_ = nullptr;
        size_t size_ = 0;
    };

    struct region {
        region_info info;
        std::vector<uint8_t*> pages;          // RAM and ROM: each page's bytes, null until used
        std::vector<block> blocks;            // the zeroed blocks that hold the pages
        std::vector<bool> watched;            // RAM pages whose writes count as changes
        bool any_watched = false;
        std::shared_ptr<memory_device> device;  // device windows
        uint64_t end() const { return uint64_t{info.base} + info.size; }
    };

    bool add(region r);
    region* find(uint32_t address);
    uint8_t* page_for_write(region& r, uint32_t offset);
    uint8_t* byte_for_write(region& r, uint32_t offset);
    // Counts a write of `size` bytes at `offset` of RAM region `r` as a change when it
    // touches a watched page.
    void note_write(const region& r, uint32_t offset, uint64_t size) const;
    uint32_t read_bytes(uint32_t address, unsigned size);
    void write_bytes(uint32_t address, unsigned size, uint32_t value);

    virtual_clock& clock_;
    stray_log& strays_;
    std::vector<region> regions_;  // sorted by base
    size_t last_hit_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace sim
