#pragma once
// The simulated PC's I/O port space. A device claims a range of ports with `attach`; an
// access goes to the device whose range holds the port (`port` is absolute, `size` 1, 2
// or 4) and advances the clock by one step. An unclaimed port reads all ones and drops
// writes, recorded as a stray.

#include "host/sim/StrayLog.h"
#include "host/sim/VirtualClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class io_device {
public:
    virtual ~io_device() = default;
    virtual uint32_t in(uint16_t port, unsigned size) = 0;
    virtual void out(uint16_t port, unsigned size, uint32_t value) = 0;
};

class io_ports {
public:
    io_ports(virtual_clock& clock, stray_log& strays) : clock_(clock), strays_(strays) {}

    // False when the range is empty, passes port 0xFFFF or overlaps a claimed range.
    bool attach(uint16_t first, uint32_t count, std::shared_ptr<io_device> device, std::string name);
    bool detach(uint16_t first);

    uint32_t in(uint16_t port, unsigned size);
    void out(uint16_t port, unsigned size, uint32_t value);

private:
    struct range {
        uint16_t first;
        uint32_t count;
        std::shared_ptr<io_device> device;
        std::string name;
    };
    io_device* find(uint16_t port);

    virtual_clock& clock_;
    stray_log& strays_;
    std::vector<range> ranges_;
};

}  // namespace sim
