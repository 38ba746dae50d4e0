/*
 * Maps I/O ports to devices as a list of non-overlapping ranges searched in order; every in and
 * out ticks the clock first, and an access that no range holds is recorded as a stray.
 */
#include "host/sim/IoPorts.h"

#include <algorithm>

namespace sim {

bool io_ports::attach(uint16_t first, uint32_t count, std::shared_ptr<io_device> device,
                      std::string name) {
    // Summing in 32 bits keeps the end from wrapping: first 0xFFF0 with count 0x10 ends at 0x10000
    // and is accepted, while count 0x11 is rejected.
    if (!device || count == 0 || uint32_t{first} + count > 0x10000) return false;
    for (const range& r : ranges_)
        if (first < r.first + r.count && r.first < first + count) return false;
    ranges_.push_back({first, count, std::move(device), std::move(name)});
    return true;
}

bool io_ports::detach(uint16_t first) {
    auto it = std::find_if(ranges_.begin(), ranges_.end(), [&](const range& r) { return r.first == first; });
    if (it == ranges_.end()) return false;
    ranges_.erase(it);
    return true;
}

io_device* io_ports::find(uint16_t port) {
    for (range& r : ranges_)
        if (port >= r.first && port < r.first + r.count) return r.device.get();
    return nullptr;
}

uint32_t io_ports::in(uint16_t port, unsigned size) {
    clock_.tick();
    if (io_device* d = find(port)) return d->in(port, size);
    strays_.record(stray_access::space::port, port, size, false, 0);
    // All ones in the access width, e.g. 0xFFFF for size 2; size 4 is handled apart because
    // shifting 1u by 32 is undefined.
    return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
}

void io_ports::out(uint16_t port, unsigned size, uint32_t value) {
    clock_.tick();
    if (io_device* d = find(port)) return d->out(port, size, value);
    strays_.record(stray_access::space::port, port, size, true, value);
}

}  // namespace sim
