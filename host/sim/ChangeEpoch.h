#pragma once
// One counter of the simulated PC that rises on every change a direct window depends on
// (host/dos's accessors, Backend.h): a range of the address space added or removed, a
// physical region added or removed, a write into a page that holds page-table entries the
// aperture's translation reads, a new page-table location, an injected graphics fault. A
// window holds while the counter keeps the value it had when the window was handed out, so
// that the accessors check one word per access instead of everything the page depends on.
//
// The parts that can change keep their own counters as well; each reports to the
// machine's epoch once the machine connects it (`report_changes_to`).

#include <cstdint>

namespace sim {

class change_epoch {
public:
    const uint64_t& value() const { return value_; }
    void raise() { ++value_; }

private:
    uint64_t value_ = 0;
};

// The epoch a part reports its changes to, when connected.
class change_reporter {
public:
    void report_changes_to(change_epoch* epoch) { epoch_ = epoch; }

protected:
    void changed() const
    {
        if (epoch_ != nullptr)
            epoch_->raise();
    }

private:
    change_epoch* epoch_ = nullptr;
};

} // namespace sim
