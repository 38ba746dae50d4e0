/*
 * Wraps the host's DPMI calls, turning each bool into 1 or 0 and writing output pointers only
 * after success. real_mode_interrupt builds on alloc_dos_block and free_dos_block to give each
 * interrupt its own stack.
 */
#include "diagnostics/platform/DpmiServices.h"

#include "host/dos/Dpmi.h"
#include "host/dos/Memory.h"

int alloc_ldt_descriptor(uint16_t count, uint16_t* selector) {
    uint16_t s = 0;
    if (selector == nullptr || !dos::dpmi_alloc_ldt_descriptors(count, s)) return 0;
    *selector = s;
    return 1;
}

int free_ldt_descriptor(uint16_t selector) { return dos::dpmi_free_ldt_descriptor(selector) ? 1 : 0; }

int set_descriptor_base(uint16_t selector, uint32_t linear_base) {
    return dos::dpmi_set_segment_base(selector, linear_base) ? 1 : 0;
}

int set_descriptor_limit(uint16_t selector, uint32_t size) {
    // size is a byte count and must be at least 1. The limit is the last valid offset, so 0x10000
    // bytes gives 0xFFFF, while 0 would wrap to 0xFFFFFFFF.
    return dos::dpmi_set_segment_limit(selector, size - 1) ? 1 : 0;
}

int alloc_dos_block(uint16_t paragraphs, uint16_t* segment, uint16_t* selector) {
    uint16_t seg = 0, sel = 0;
    if (segment == nullptr || selector == nullptr || !dos::dpmi_alloc_dos_memory(paragraphs, seg, sel)) return 0;
    // The count is widened before multiplying because 0xFFFF paragraphs is 1,048,560 bytes, more
    // than 16 bits hold.
    dos::fill_linear(dos::real_mode_linear(seg, 0), 0, uint32_t{paragraphs} * 16);
    *segment = seg;
    *selector = sel;
    return 1;
}

int free_dos_block(uint16_t selector) { return dos::dpmi_free_dos_memory(selector) ? 1 : 0; }

int lock_linear_region(uint32_t linear, uint32_t size) { return dos::dpmi_lock_linear_region(linear, size) ? 1 : 0; }

int unlock_linear_region(uint32_t linear, uint32_t size) {
    return dos::dpmi_unlock_linear_region(linear, size) ? 1 : 0;
}

int map_physical_region(uint32_t physical, uint32_t size, uint32_t* linear) {
    uint32_t l = 0;
    if (linear == nullptr || !dos::dpmi_map_physical(physical, size, l)) return 0;
    *linear = l;
    return 1;
}

int unmap_physical_region(uint32_t linear) { return dos::dpmi_unmap_physical(linear) ? 1 : 0; }

uint32_t real_mode_interrupt(uint8_t number, RealModeRegisters* regs) {
    if (regs == nullptr) return 0;
    constexpr uint16_t stack_block_paragraphs = 256;  // 4 KiB
    constexpr uint16_t stack_top = 0x0800;            // a 2 KiB stack
    uint16_t segment = 0, selector = 0;
    // Each call allocates and zeroes a 4 KiB block and frees it afterwards. With SP at 0x800, only
    // its lower 2 KiB serves as stack.
    bool own_stack = alloc_dos_block(stack_block_paragraphs, &segment, &selector) == 1;
    if (own_stack) {
        regs->ss = segment;
        regs->sp = stack_top;
    }
    dos::dpmi_simulate_real_mode_interrupt(number, *regs);
    if (own_stack) free_dos_block(selector);
    return regs->eax;
}

int is_true_dos_mode() {
    dos::dpmi_version v;
    if (!dos::dpmi_get_version(v)) return 0;
    // Bit 2 of the DPMI version flags reports virtual-memory support.
    return (v.flags & 0x0004) == 0 ? 1 : 0;
}
