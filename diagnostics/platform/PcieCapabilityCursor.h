#pragma once
// A cursor over one function's capability list, read through the memory-mapped window.
// Construction walks the list once (counting every capability and the PCI Express ones),
// then stands on the first capability. A function whose status register (read through the
// ports) has no capability-list bit is not walked.

#include <cstdint>

class pcie_capability_cursor {
public:
    pcie_capability_cursor(uint16_t bus, uint16_t device, uint16_t function);

    // 255 no window; 254 the function does not answer in the window (vendor 0xFFFF);
    // 1 no capabilities (not walked, or an empty list); 0 walked, with capabilities.
    uint8_t state() const;
    // Moves to the next capability; 1 while there is one.
    int advance();
    // Copies the cursor into `out`, then advances.
    int post_advance(pcie_capability_cursor& out);

    uint32_t window = 0;
    uint8_t id = 0;
    uint8_t next = 0x34;
    uint16_t express_count = 0;
    uint16_t count = 0;
    uint16_t status = 0;
    uint16_t bus = 0;
    uint16_t device = 0;
    uint16_t function = 0;

private:
    uint8_t read_byte(uint8_t offset) const;
    void read_capability(uint8_t offset);
};
