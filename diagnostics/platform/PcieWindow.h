#pragma once
// The PCI Express memory-mapped configuration window. Its base is configuration dword 0x60
// of 0:0.0, bits 31:28; function (bus, device, function) lies at
// base | (bus & 0xF) << 20 | (device & 0x1F) << 15 | (function & 7) << 12. That formula
// reaches buses 0-15 only, so a higher bus has no window address (instead of aliasing a
// lower bus). Reads map the window's page for the one read.

#include <cstdint>

// 1 with the window address of the function, 0 when it cannot be reached.
int pcie_window_address(uint16_t bus, uint16_t device, uint16_t function, uint32_t* address);
// Reads the 16-bit value at `offset` of a function's 4 KiB space; fails with word 0 when the
// offset is above 4095 or window + offset is odd.
int pcie_read_word(uint32_t window, uint16_t offset, uint16_t* word);
// Registers below 256 through the ports; above 255 it fails with 0.
int pcie_read_config_word_legacy(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint16_t* word);
