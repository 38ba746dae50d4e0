#pragma once
// The DPMI wrappers: each calls the host and returns 1 when it returned with carry clear,
// 0 when carry was set; output arguments are written only on success. None prints.

#include "host/dos/RealModeRegisters.h"

#include <cstdint>

// The DPMI real-mode call structure.
using RealModeRegisters = dos::rm_registers;

int alloc_ldt_descriptor(uint16_t count, uint16_t* selector);                         // 0000h
int free_ldt_descriptor(uint16_t selector);                                           // 0001h
int set_descriptor_base(uint16_t selector, uint32_t linear_base);                     // 0007h
int set_descriptor_limit(uint16_t selector, uint32_t size);                           // 0008h, limit = size - 1
int alloc_dos_block(uint16_t paragraphs, uint16_t* segment, uint16_t* selector);      // 0100h, zeroed
int free_dos_block(uint16_t selector);                                                // 0101h
int lock_linear_region(uint32_t linear, uint32_t size);                               // 0600h
int unlock_linear_region(uint32_t linear, uint32_t size);                             // 0601h
int map_physical_region(uint32_t physical, uint32_t size, uint32_t* linear);          // 0800h
int unmap_physical_region(uint32_t linear);                                           // 0801h

// Simulates real-mode interrupt `number` with the caller's block (DPMI 0300h) on a fresh
// 2 KiB stack in a 4 KiB DOS block that is freed again; without conventional memory it
// runs on the stack the block names. Returns EAX as the handler left it; the caller judges
// success from the registers.
uint32_t real_mode_interrupt(uint8_t number, RealModeRegisters* regs);

// 1 when the DPMI host offers no virtual memory (plain DOS), 0 under a multitasking host.
int is_true_dos_mode();
