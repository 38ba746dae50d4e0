/*
 * Records accesses that nothing answers. Every call raises the count, but only the first capacity
 * entries are stored, and clear resets both.
 */
#include "host/sim/StrayLog.h"

namespace sim {

void stray_log::record(stray_access::space where, uint32_t address, unsigned size, bool write,
                       uint32_t value) {
    ++count_;
    if (entries_.size() < capacity)
        entries_.push_back({where, address, static_cast<uint8_t>(size), write, value});
}

void stray_log::clear() {
    entries_.clear();
    count_ = 0;
}

}  // namespace sim
