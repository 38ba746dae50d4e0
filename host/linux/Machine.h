#pragma once
// The Linux backend: the program runs in an emulated PC (host/sim's memory, DPMI host and
// DOS services: conventional memory, the text screen, DPMI blocks and DOS answers are the
// process's own memory) whose windows onto the hardware reach the real machine:
//   PCI configuration  ports 0xCF8-0xCFF and the memory-mapped window, over sysfs
//   device memory      the graphics function's memory regions at their physical
//                      addresses, through its resourceN files (a DPMI mapping reaches
//                      them), only when the write gate accepts the function; any other
//                      region of a function below 4 GiB ends the run on its first access
//   option ROM         the graphics device's rom file, copied to 0xC0000 at start
//   processor          CPUID and RDTSC, MSRs through the msr device (HostCpu.h)
//   clock              the host's clock (the BIOS tick count, milliseconds, date and time)
//   keyboard           the terminal (host/dos TerminalKeyboard.h)
// Every write that would reach the machine asks the write gate (WriteGate.h); other I/O
// ports are reached only through an open gate (/dev/port) and read all ones otherwise.
// The video BIOS is not run: every interrupt 10h call is refused (standard error names
// the function once) and returns as a BIOS that does not know the function.

#include "host/dos/TerminalKeyboard.h"
#include "host/linux/HostCpu.h"
#include "host/linux/PciDevices.h"
#include "host/linux/SysfsPci.h"
#include "host/linux/WriteGate.h"
#include "host/sim/Machine.h"

#include <chrono>
#include <memory>
#include <set>

namespace linuxpc {

struct machine_settings {
    refusal_handler refuse;                    // tests: how a refused run ends
    // The graphics function ("0000:00:02.0"; empty: none) and whether its device memory may
    // be read and written: only when the write gate accepts it. The memory of every other
    // function is never reached.
    std::string graphics_function;
    bool graphics_memory_reached = false;
    std::string msr_device = "/dev/cpu/0/msr";
    // Whether I/O ports other than the configuration ports reach the machine (through an
    // open gate). Off for a fixture tree: its gate says nothing about this machine's ports,
    // so their writes stay in the backend and their reads give all ones.
    bool machine_ports = true;
};

class machine : public sim::machine {
public:
    machine(sysfs_pci pci, std::unique_ptr<write_gate> gate, machine_settings settings = {});
    ~machine() override;

    const sysfs_pci& pci_functions() const { return sysfs_; }
    write_gate& gate() { return *gate_; }
    host_cpu& processor() { return cpu_; }

    // Adds the memory-mapped configuration window at `base` (256 MiB).
    bool attach_config_window(uint32_t base);
    // Copies an option ROM image to 0xC0000 (at most 128 KiB).
    void load_option_rom(std::span<const uint8_t> image);

    uint8_t read8(uint32_t linear) override;
    uint16_t read16(uint32_t linear) override;
    uint32_t read32(uint32_t linear) override;
    void read_block(uint32_t linear, std::span<uint8_t> out) override;
    uint32_t in32(uint16_t port) override;
    void out32(uint16_t port, uint32_t value) override;
    dos::cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf) override;
    bool read_msr(uint32_t index, uint64_t& value) override;
    uint64_t read_tsc() override;
    void write_back_invalidate_caches() override;
    bool dpmi_simulate_real_mode_interrupt(uint8_t vector, dos::rm_registers& regs) override;
    uint32_t clock_ms() override;
    void delay_ms(uint32_t ms) override;
    dos::date_time local_time() override;
    bool key_available() override;
    int read_key() override;

private:
    // Attaches a function's memory regions below 4 GiB: reached through its resource files,
    // or refused for `reason`.
    void attach_regions(const pci_function_entry& f, bool reached, const std::string& reason);
    void follow_host_clock();
    void follow_host_clock_for(uint32_t linear, uint64_t size);
    bool config_port(uint16_t port) const { return port >= 0xCF8 && port <= 0xCFF; }
    uint32_t real_in(uint16_t port, unsigned size);
    void real_out(uint16_t port, unsigned size, uint32_t value);

    sysfs_pci sysfs_;
    std::unique_ptr<write_gate> gate_;
    config_ports config_;  // in place of the simulated bus's mechanism #1
    refusal_handler refuse_;
    bool machine_ports_;
    host_cpu cpu_;
    dos::terminal_keyboard terminal_;
    std::chrono::steady_clock::time_point started_;
    std::set<uint16_t> refused_bios_functions_;
    int port_fd_ = -1;
};

}  // namespace linuxpc
