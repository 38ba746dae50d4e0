#pragma once
// The real-mode interrupt services of the simulated PC (the BIOS, DOS, the video BIOS).
// A handler serves one interrupt vector and one AH function; files in host/sim register
// their own (int 21h in DosServices.cpp, int 10h functions in the video BIOS files).
// A call goes to the handlers of (vector, AH), the last registered first, until one
// returns true; with none, the registers stay as they were (a BIOS without the function).

#include "host/dos/RealModeRegisters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace sim {

class real_mode_services {
public:
    using handler = std::function<bool(dos::rm_registers&)>;

    void add(uint8_t vector, uint8_t ah, handler h);
    // Runs the call; false when no handler took it.
    bool call(uint8_t vector, dos::rm_registers& regs);

private:
    std::map<std::pair<uint8_t, uint8_t>, std::vector<handler>> handlers_;
};

}  // namespace sim
