#pragma once
// One counter of the simulated PC that rises on every change a direct window depends on
// (host/dos's accessors, Backend.h): a range of the address space added or removed, a
// physical region added or removed, a write into a page that holds page-table entries the
// aperture's translation reads, a new page-table location, an injected graphics fault.
// Each rise drops the accessors' windows, so that they check nothing of this per access.
// (A machine that is not the installed backend drops them too: that costs a window, never
// a wrong access.)
//
// The parts that can change keep their own counters as well; each reports to the
// machine's epoch once the machine connects it (`report_changes_to`).

#include "host/dos/Backend.h"

#include <cstdint>

namespace sim {

class change_epoch {
public:
    const uint64_t& value() const { return value_; }
    void raise()
    {
        ++value_;
        dos::drop_direct_windows();
    }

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
