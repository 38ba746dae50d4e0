#pragma once
// The Linux backend's windows onto the real machine, as devices of the emulated PC that
// the program runs in (host/sim's memory and port spaces):
//   config_ports      configuration mechanism #1 (ports 0xCF8-0xCFF) over the sysfs config
//                     files; the address port is kept here, a data-port write asks the gate
//   config_window     the memory-mapped configuration window (4 KiB a function, bus in
//                     bits 27:20) over the same files
//   resource_window   a memory region of the graphics function that the gate accepts, its
//                     resourceN file mapped on first use; a write asks the gate
//   refused_window    a memory region of any other function, or of the graphics function
//                     while the gate is closed: never opened or mapped; the first read or
//                     write ends the run (device-memory reads can change a device's state,
//                     as reading a read-to-clear status register does)
// A file that cannot be read or mapped (not root, kernel lockdown) is a refusal: standard
// error says which file and why, and the run ends with refusal_status.

#include "host/linux/SysfsPci.h"
#include "host/linux/WriteGate.h"
#include "host/sim/IoPorts.h"
#include "host/sim/MemoryDevice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace linuxpc {

// Ends the run with a message about a file the backend needs (default: standard error
// and refusal_status; tests put in their own).
using refusal_handler = std::function<void(const std::string& message)>;
void refuse_run(const refusal_handler& handler, const std::string& message);

class config_ports : public sim::io_device {
public:
    config_ports(const sysfs_pci& pci, write_gate& gate) : pci_(pci), gate_(gate) {}
    uint32_t in(uint16_t port, unsigned size) override;
    void out(uint16_t port, unsigned size, uint32_t value) override;
    uint32_t address() const { return address_; }

private:
    const sysfs_pci& pci_;
    write_gate& gate_;
    uint32_t address_ = 0;
};

class config_window : public sim::memory_device {
public:
    config_window(const sysfs_pci& pci, write_gate& gate) : pci_(pci), gate_(gate) {}
    uint32_t read(uint32_t offset, unsigned size) override;
    void write(uint32_t offset, unsigned size, uint32_t value) override;

private:
    const sysfs_pci& pci_;
    write_gate& gate_;
};

class resource_window : public sim::memory_device {
public:
    resource_window(std::filesystem::path file, uint64_t size, write_gate& gate, refusal_handler refuse)
        : file_(std::move(file)), size_(size), gate_(gate), refuse_(std::move(refuse)) {}
    ~resource_window() override;
    resource_window(const resource_window&) = delete;
    resource_window& operator=(const resource_window&) = delete;

    uint32_t read(uint32_t offset, unsigned size) override;
    void write(uint32_t offset, unsigned size, uint32_t value) override;

private:
    volatile uint8_t* map(bool writable);

    std::filesystem::path file_;
    uint64_t size_;
    write_gate& gate_;
    refusal_handler refuse_;
    void* base_ = nullptr;
    bool writable_ = false;
};

class refused_window : public sim::memory_device {
public:
    // `what` names the region ("0000:00:02.0 region 0 at 0xFEB00000"), `reason` says why it
    // is not reached.
    refused_window(std::string what, std::string reason, refusal_handler refuse)
        : what_(std::move(what)), reason_(std::move(reason)), refuse_(std::move(refuse)) {}

    uint32_t read(uint32_t offset, unsigned size) override;
    void write(uint32_t offset, unsigned size, uint32_t value) override;

private:
    void refuse(const char* access, const char* nothing, uint32_t offset, unsigned size);

    std::string what_;
    std::string reason_;
    refusal_handler refuse_;
};

}  // namespace linuxpc
