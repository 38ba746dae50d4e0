#pragma once
// Records the real-mode calls of one interrupt function (vector and AH) that reach the
// machine's services from construction on, with the registers each was made with. The
// recorder's handler declines every call, so that the call goes on to the handlers added
// before it (the machine keeps the handler, which shares the record).

#include "host/dos/RealModeRegisters.h"
#include "host/sim/RealModeServices.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

class real_mode_call_recorder {
public:
    real_mode_call_recorder(real_mode_services& services, uint8_t vector, uint8_t ah)
    {
        services.add(vector, ah, [calls = calls_](dos::rm_registers& regs) {
            calls->push_back(regs);
            return false;
        });
    }

    const std::vector<dos::rm_registers>& calls() const { return *calls_; }

private:
    std::shared_ptr<std::vector<dos::rm_registers>> calls_ = std::make_shared<std::vector<dos::rm_registers>>();
};

}  // namespace sim
