#pragma once
// Accesses that nothing in the simulated PC answers: a physical address with no RAM or
// device, a linear address with no mapping, an unclaimed I/O port, a write into ROM. They
// read all ones and drop writes; the log keeps the first `capacity` of them and counts all.

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct stray_access {
    enum class space : uint8_t { physical, linear, port, rom_write };
    space where = space::physical;
    uint32_t address = 0;
    uint8_t size = 0;
    bool write = false;
    uint32_t value = 0;
};

class stray_log {
public:
    static constexpr size_t capacity = 1024;

    void record(stray_access::space where, uint32_t address, unsigned size, bool write, uint32_t value);
    const std::vector<stray_access>& entries() const { return entries_; }
    uint64_t count() const { return count_; }
    void clear();

private:
    std::vector<stray_access> entries_;
    uint64_t count_ = 0;
};

}  // namespace sim
