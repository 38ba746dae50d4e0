#include "host/sim/RealModeServices.h"

namespace sim {

void real_mode_services::add(uint8_t vector, uint8_t ah, handler h) {
    handlers_[{vector, ah}].push_back(std::move(h));
}

bool real_mode_services::call(uint8_t vector, dos::rm_registers& regs) {
    ++calls_[vector];
    auto it = handlers_.find({vector, regs.ah()});
    if (it != handlers_.end()) {
        // Copy: a handler may register further handlers.
        std::vector<handler> chain = it->second;
        for (auto h = chain.rbegin(); h != chain.rend(); ++h)
            if ((*h)(regs)) return true;
    }
    ++unhandled_;
    return false;
}

uint64_t real_mode_services::calls(uint8_t vector) const {
    auto it = calls_.find(vector);
    return it == calls_.end() ? 0 : it->second;
}

}  // namespace sim
