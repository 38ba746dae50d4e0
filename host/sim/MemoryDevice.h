#pragma once
// A device that answers a physical address range (a register window, an aperture, the PCI
// configuration window). Offsets are from the start of the range; `size` is 1, 2 or 4 and
// the access never crosses the end of the range. Attach one with physical_memory::attach.
//
// A device whose range holds plain memory (an aperture over system memory) may offer a
// page of it as a direct page: the page's host bytes, which the processor then reads and
// writes without a call per access, for as long as each watched word of the device's
// state keeps the value it had when the page was handed out (a table entry, a control
// register). Every access through a direct page still counts as a device access for the
// clock.

#include <cstdint>

namespace sim {

struct direct_page {
    static constexpr int watches = 3;
    uint8_t* data = nullptr;                      // 4 KiB of host bytes
    const uint8_t* watch[watches] = {};           // 4-byte words; null: unused
    uint32_t expect[watches] = {};
};

class memory_device {
public:
    virtual ~memory_device() = default;
    virtual uint32_t read(uint32_t offset, unsigned size) = 0;
    virtual void write(uint32_t offset, unsigned size, uint32_t value) = 0;
    // The page at `page_offset` (4 KiB aligned) as a direct page; false when accesses to it
    // must go through read and write.
    virtual bool direct(uint32_t /*page_offset*/, direct_page& /*out*/) { return false; }
};

}  // namespace sim
