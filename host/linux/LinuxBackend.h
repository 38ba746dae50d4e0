#pragma once
// Starting the Linux backend: reads the PCI functions under the sysfs root, finds the host
// bridge (0:0.0) and the graphics device (the first display-class function, else 0:2.0),
// decides the write gate, and installs the machine as the host/dos backend.
//
// Environment (read by `options_from_environment`):
//   PRAXOTEK_LINUX_ROOT       the folder of PCI functions (default /sys/bus/pci/devices);
//                             only tests set it, to a fixture tree laid out as sysfs
//   PRAXOTEK_LINUX_WRITE_LOG  a file that receives one line for every write that reached
//                             the machine (left empty when nothing was written)

#include "host/linux/Machine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace linuxpc {

struct backend_options {
    std::string root = sysfs_pci::machine_root;
    std::string write_log;  // empty: none
    // Whether the program supports a host bridge or graphics device (vendor, device).
    std::function<bool(uint16_t, uint16_t)> supported_host_bridge;
    std::function<bool(uint16_t, uint16_t)> supported_graphics;
    std::string msr_device = "/dev/cpu/0/msr";
    refusal_handler refuse;  // tests: how a refused run ends
};

backend_options options_from_environment();

// What start-up found, for the one line on standard error.
struct backend_report {
    std::string host_bridge;  // "0000:00:00.0 8086:4110 (supported)" or "none"
    std::string graphics;
    bool writes_allowed = false;
    // When the backend does not start: the status the program ends with (refusal_status,
    // or dos::refused_file_exit_code for a write log that is not the runner's own file).
    int failure_status = refusal_status;
    std::string line() const;
};

// Builds the machine; null with `error` set when the backend cannot start (no readable
// sysfs tree, a reader who is not root, a config, resource or rom file that is no regular
// file or larger than its limit: SysfsPci.h).
std::unique_ptr<machine> build_linux_machine(const backend_options& options, backend_report& report,
                                             std::string& error);

}  // namespace linuxpc
