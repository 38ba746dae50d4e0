/*
 * Each DPMI function passes its arguments unchanged to the installed backend's method of the same
 * name and returns that method's success flag. Nothing is checked or cached here, so the header's
 * rules on carry and output arguments are kept by the backend.
 */
#include "host/dos/Dpmi.h"

namespace dos {

bool dpmi_alloc_ldt_descriptors(uint16_t count, uint16_t& first_selector) {
    return current_backend().dpmi_alloc_ldt_descriptors(count, first_selector);
}
bool dpmi_free_ldt_descriptor(uint16_t selector) {
    return current_backend().dpmi_free_ldt_descriptor(selector);
}
bool dpmi_set_segment_base(uint16_t selector, uint32_t linear_base) {
    return current_backend().dpmi_set_segment_base(selector, linear_base);
}
bool dpmi_set_segment_limit(uint16_t selector, uint32_t limit) {
    return current_backend().dpmi_set_segment_limit(selector, limit);
}
// Paragraphs are 16-byte units; the block comes back as both a real-mode segment and a selector,
// and the selector is what dpmi_free_dos_memory takes.
bool dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment, uint16_t& selector) {
    return current_backend().dpmi_alloc_dos_memory(paragraphs, segment, selector);
}
bool dpmi_free_dos_memory(uint16_t selector) {
    return current_backend().dpmi_free_dos_memory(selector);
}
// The record is both input and output: the real-mode results are read back from regs after the
// call.
bool dpmi_simulate_real_mode_interrupt(uint8_t vector, rm_registers& regs) {
    return current_backend().dpmi_simulate_real_mode_interrupt(vector, regs);
}
bool dpmi_get_version(dpmi_version& version) { return current_backend().dpmi_get_version(version); }
bool dpmi_alloc_memory(uint32_t size, uint32_t& linear) {
    return current_backend().dpmi_alloc_memory(size, linear);
}
bool dpmi_free_memory(uint32_t linear) { return current_backend().dpmi_free_memory(linear); }
bool dpmi_lock_linear_region(uint32_t linear, uint32_t size) {
    return current_backend().dpmi_lock_linear_region(linear, size);
}
bool dpmi_unlock_linear_region(uint32_t linear, uint32_t size) {
    return current_backend().dpmi_unlock_linear_region(linear, size);
}
// The linear base written here, not the physical address, is what dpmi_unmap_physical takes back.
bool dpmi_map_physical(uint32_t physical, uint32_t size, uint32_t& linear) {
    return current_backend().dpmi_map_physical(physical, size, linear);
}
bool dpmi_unmap_physical(uint32_t linear) { return current_backend().dpmi_unmap_physical(linear); }

}  // namespace dos
