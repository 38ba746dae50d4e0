#pragma once
// The processor's cache of direct pages (MemoryDevice.h): a few linear pages whose host
// bytes the program's reads and writes reach without walking the address space, the
// physical regions and the device. An entry holds while the address space and the
// physical regions are unchanged and every word its device watches keeps its value.

#include "host/sim/MemoryDevice.h"

#include <array>
#include <cstdint>
#include <cstring>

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
        const entry& e = entries_[slot(page)];
        if (e.page != page || !(e.seen == now))
            return nullptr;
        for (int i = 0; i < direct_page::watches; ++i) {
            if (e.page_info.watch[i] == nullptr)
                continue;
            uint32_t value;
            std::memcpy(&value, e.page_info.watch[i], 4);
            if (value != e.page_info.expect[i])
                return nullptr;
        }
        device = e.device;
        return e.page_info.data;
    }

    void fill(uint32_t page, const generations& now, const direct_page& info, bool device)
    {
        entries_[slot(page)] = entry{page, now, info, device};
    }

    void clear() { entries_ = {}; }

private:
    static constexpr std::size_t slots = 8;
    static std::size_t slot(uint32_t page) { return (page >> 12) % slots; }

    struct entry {
        uint32_t page = 1;   // never a page address: empty
        generations seen;
        direct_page page_info;
        bool device = false;
    };
    std::array<entry, slots> entries_{};
};

} // namespace sim
