/*
 * Holds handler chains keyed by interrupt vector and AH value. add appends to a chain, and call
 * walks that chain from its newest handler back until one claims the call.
 */
#include "host/sim/RealModeServices.h"

namespace sim {

void real_mode_services::add(uint8_t vector, uint8_t ah, handler h) {
    handlers_[{vector, ah}].push_back(std::move(h));
}

bool real_mode_services::call(uint8_t vector, dos::rm_registers& regs) {
    auto it = handlers_.find({vector, regs.ah()});
    if (it != handlers_.end()) {
        // Copy: a handler may register further handlers.
        std::vector<handler> chain = it->second;
        // Walking from the newest handler lets a handler added later take the call before earlier
        // ones, or pass it on to them by returning false.
        for (auto h = chain.rbegin(); h != chain.rend(); ++h)
            if ((*h)(regs)) return true;
    }
    return false;
}

}  // namespace sim
