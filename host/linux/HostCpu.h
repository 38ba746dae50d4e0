#pragma once
// The processor the program runs on: CPUID and RDTSC by the instructions themselves, MSRs
// through the kernel's msr device (/dev/cpu/0/msr, present when the msr module is loaded
// and the reader is root). Without the device every MSR read is refused: it fails as a
// missing register would, and standard error says why, once.

#include "host/dos/Backend.h"

#include <cstdint>
#include <string>

namespace linuxpc {

class host_cpu {
public:
    explicit host_cpu(std::string msr_device = "/dev/cpu/0/msr") : msr_device_(std::move(msr_device)) {}
    ~host_cpu();
    host_cpu(const host_cpu&) = delete;
    host_cpu& operator=(const host_cpu&) = delete;

    dos::cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf) const;
    uint64_t read_tsc() const;
    bool read_msr(uint32_t index, uint64_t& value);

private:
    std::string msr_device_;
    int msr_fd_ = -1;
    bool tried_ = false;
};

}  // namespace linuxpc
