#pragma once
// A device that answers a physical address range (a register window, an aperture, the PCI
// configuration window). Offsets are from the start of the range; `size` is 1, 2 or 4 and
// the access never crosses the end of the range. Attach one with physical_memory::attach.

#include <cstdint>

namespace sim {

class memory_device {
public:
    virtual ~memory_device() = default;
    virtual uint32_t read(uint32_t offset, unsigned size) = 0;
    virtual void write(uint32_t offset, unsigned size, uint32_t value) = 0;
};

}  // namespace sim
