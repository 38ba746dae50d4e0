/*
 * Gives the host processor's CPUID and time-stamp counter through compiler intrinsics on x86
 * builds, and zeroes elsewhere. Its model-specific registers are read from the msr device file,
 * which is opened on the first MSR read and closed with the object.
 */
#include "host/linux/HostCpu.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define PRAXOTEK_X86 1
#endif

namespace linuxpc {

host_cpu::~host_cpu() {
    if (msr_fd_ >= 0) ::close(msr_fd_);
}

dos::cpuid_regs host_cpu::cpuid(uint32_t leaf, uint32_t subleaf) const {
    dos::cpuid_regs r;
#ifdef PRAXOTEK_X86
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid_count(leaf, subleaf, a, b, c, d);
    r = {a, b, c, d};
#else
    (void)leaf;
    (void)subleaf;
#endif
    return r;
}

uint64_t host_cpu::read_tsc() const {
#ifdef PRAXOTEK_X86
    return __rdtsc();
#else
    return 0;
#endif
}

bool host_cpu::read_msr(uint32_t index, uint64_t& value) {
    // The device is opened only once: a failure is reported on the first read, and every later
    // read fails without trying again.
    if (!tried_) {
        tried_ = true;
        msr_fd_ = ::open(msr_device_.c_str(), O_RDONLY | O_CLOEXEC);
        if (msr_fd_ < 0)
            std::fprintf(stderr, "praxotek: MSR reads refused: %s: %s (the msr module loaded and root are needed)\n",
                         msr_device_.c_str(), std::strerror(errno));
    }
    if (msr_fd_ < 0) return false;
    uint64_t v = 0;
    // The msr device takes the register index as the file offset. Anything but a full 8-byte read
    // counts as a missing register and leaves value unchanged.
    if (::pread(msr_fd_, &v, sizeof v, index) != ssize_t(sizeof v)) return false;
    value = v;
    return true;
}

}  // namespace linuxpc
