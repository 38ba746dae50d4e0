#pragma once
// The processor's cache of direct pages (MemoryDevice.h): a few linear pages whose host
// bytes the program's reads and writes reach without walking the address space, the
// physical regions and the device. An entry holds while the address space and the
// physical regions are unchanged and every word its device watches keeps its value.

#include "base/ByteOrder.h"
#include "host/sim/MemoryDevice.h"

#include <cstdint>

namespace sim {

class direct_page_cache {
public:
    struct generations {
        uint64_t space = 0;
        uint64_t memory = 0;
        bool operator==(const generations&) const = default;
    };

    // The host bytes of linear page `page` (4 KiB aligned), or null when no valid entry
    // holds it; `device` tells whether the page belongs to a device.
    uint8_t* find(uint32_t page, const generations& now, bool& device) const
    {
        // Written out plainly: this runs on every access the program makes.
        const entry& e = entries_[slot(page)];
        if (e.page != page || e.seen.space != now.space || e.seen.memory != now.memory)
            return nullptr;
        const direct_page& p = e.page_info;
        for (int i = 0; i < direct_page::watches; ++i) {
            const uint8_t* w = p.watch[i];
            if (w != nullptr && ReadLe32(w) != p.expect[i])
                return nullptr;
        }
        device = e.device;
        return p.data;
    }

    void fill(uint32_t page, const generations& now, const direct_page& info, bool device)
    {
        entries_[slot(page)] = entry{page, now, info, device};
    }

    void clear()
    {
        for (entry& e : entries_)
            e = entry{};
    }

private:
    static constexpr std::size_t slots = 8;
    static std::size_t slot(uint32_t page) { return (page >> 12) % slots; }

    struct entry {
        uint32_t page = 1;   // never a page address: empty
        generations seen;
        direct_page page_info;
        bool device = false;
    };
    entry entries_[slots] = {};
};

} // namespace sim
