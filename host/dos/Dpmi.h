#pragma once
// The DPMI 0.9 host functions that the program calls through interrupt 31h. Each returns
// true when the host returned with carry clear; output arguments are written only then.
// DOS blocks and memory blocks are identity-mapped (linear = physical); a physical mapping
// returns a linear base that differs from the physical address.

#include "host/dos/Backend.h"
#include "host/dos/RealModeRegisters.h"

#include <cstdint>

namespace dos {

bool dpmi_alloc_ldt_descriptors(uint16_t count, uint16_t& first_selector);  // 0000h
bool dpmi_free_ldt_descriptor(uint16_t selector);                           // 0001h
bool dpmi_set_segment_base(uint16_t selector, uint32_t linear_base);        // 0007h
bool dpmi_set_segment_limit(uint16_t selector, uint32_t limit);             // 0008h
bool dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment, uint16_t& selector);  // 0100h
bool dpmi_free_dos_memory(uint16_t selector);                               // 0101h
// 0300h: simulates the real-mode interrupt `vector` with the record (BH = 0, CX = 0: no
// words copied). SS:SP of the record name the real-mode stack; 0:0 lets the host supply one.
bool dpmi_simulate_real_mode_interrupt(uint8_t vector, rm_registers& regs);
bool dpmi_get_version(dpmi_version& version);                               // 0400h
bool dpmi_alloc_memory(uint32_t size, uint32_t& linear);                    // 0501h
bool dpmi_free_memory(uint32_t linear);                                     // 0502h
bool dpmi_lock_linear_region(uint32_t linear, uint32_t size);               // 0600h
bool dpmi_unlock_linear_region(uint32_t linear, uint32_t size);             // 0601h
bool dpmi_map_physical(uint32_t physical, uint32_t size, uint32_t& linear);  // 0800h
bool dpmi_unmap_physical(uint32_t linear);                                  // 0801h

}  // namespace dos
