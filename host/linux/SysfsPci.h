#pragma once
// The PCI functions of a Linux machine as sysfs shows them: one folder a function, named
// DDDD:BB:DD.F, under a root (/sys/bus/pci/devices on a real machine; tests point it at a
// fixture tree laid out the same way). Of each function it uses:
//   config      the configuration space (256 bytes, 4096 with an extended space; a reader
//               who is not root sees only the first 64)
//   resource    one line per region, "0xSTART 0xEND 0xFLAGS" (zeros: no region)
//   resourceN   region N, to be mapped
//   rom         the option ROM image
//   driver      a link to the kernel driver bound to the function (absent: none)
// Only domain 0 is used: the program addresses bus, device and function.
//
// Every file of the tree is opened without blocking and taken only when it is a regular file
// (a FIFO or a device, also through a link, is refused), and config and resource are read up
// to config_file_limit and resource_file_limit: a tree that breaks these rules is refused
// with a message naming the file. A ROM is read up to the limit its reader gives.

#include "base/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linuxpc {

struct pci_region {
    unsigned index = 0;   // N of resourceN
    uint64_t start = 0;
    uint64_t size = 0;
    bool memory = false;  // a memory region (else I/O ports)
};

// The most a config file (the extended configuration space) and a resource file (a page of
// lines) hold.
constexpr size_t config_file_limit = 4096;
constexpr size_t resource_file_limit = 4096;

struct pci_function_entry {
    uint8_t bus = 0, device = 0, function = 0;
    std::filesystem::path folder;
    uint16_t vendor = 0xFFFF, device_id = 0xFFFF;
    uint32_t class_code = 0;        // class, sub-class, interface
    uint32_t config_size = 0;       // bytes the config file gives
    std::string driver;             // empty: no driver bound
    std::vector<pci_region> regions;
    std::shared_ptr<RegularFile> config;  // the config file, open from the listing on

    std::string name() const;       // "0000:BB:DD.F"
};

class sysfs_pci {
public:
    static constexpr const char* machine_root = "/sys/bus/pci/devices";

    // Lists the functions under `root`; nullopt with `error` set when the root cannot be
    // read, holds no function, or a function's config or resource file is no regular file or
    // larger than its limit (a function whose config cannot be opened or read is left out).
    static std::optional<sysfs_pci> open(const std::filesystem::path& root, std::string& error);

    const std::filesystem::path& root() const { return root_; }
    const std::vector<pci_function_entry>& functions() const { return functions_; }
    const pci_function_entry* find(unsigned bus, unsigned device, unsigned function) const;

    // Reads `out.size()` bytes of configuration space at `offset`; bytes the file does not
    // give read 0xFF, and an absent function reads all 0xFF.
    void read_config(unsigned bus, unsigned device, unsigned function, uint32_t offset, std::span<uint8_t> out) const;
    // Writes configuration bytes; false when the function is absent or the file refuses.
    bool write_config(unsigned bus, unsigned device, unsigned function, uint32_t offset,
                      std::span<const uint8_t> in) const;

    // The option ROM of a function, as far as it can be read without enabling it (the
    // kernel enables a ROM only on a write to the rom file) and at most `limit` bytes; empty
    // when there is none or it cannot be read, nullopt with `error` set when the rom file is
    // no regular file.
    std::optional<std::vector<uint8_t>> read_rom(const pci_function_entry& f, size_t limit, std::string& error) const;

private:
    std::filesystem::path root_;
    std::vector<pci_function_entry> functions_;
};

// Parses the lines of a sysfs resource file into the regions that are present.
std::vector<pci_region> parse_resource_lines(const std::string& text);

}  // namespace linuxpc
