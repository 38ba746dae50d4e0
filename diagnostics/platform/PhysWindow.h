#pragma once
// A window onto a physical address range: the range mapped into the linear address space
// with an LDT descriptor over it. Its holder reaches the range at `linearAddress` (plus an
// offset), the address the mapping returned; the physical base is only the range's name on
// the bus and is no pointer.

#include <cstdint>

class PhysWindow {
public:
    PhysWindow() = default;
    ~PhysWindow();
    PhysWindow(const PhysWindow&) = delete;
    PhysWindow& operator=(const PhysWindow&) = delete;

    // Maps `size` bytes from `physical` (managed must be 1); 1 on success. Any failing step
    // undoes the steps before it. A window already mapped is unmapped first.
    int Map(uint32_t physical, uint32_t size, uint32_t managed = 1);
    // Frees the selector and unmaps the range (managed windows only).
    void Unmap();

    uint32_t physicalBase = 0;
    uint32_t linearAddress = 0;  // 0 when not mapped
    uint32_t size = 0;
    uint16_t selector = 0;       // 0 when none
    uint32_t managed = 1;
};
