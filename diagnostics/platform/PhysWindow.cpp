/*
 * Maps a physical range and builds an LDT descriptor over it in three steps (map, allocate, set
 * base and limit), unmapping on the first failure.
 */
#include "diagnostics/platform/PhysWindow.h"

#include "diagnostics/platform/DpmiServices.h"

PhysWindow::~PhysWindow() { Unmap(); }

int PhysWindow::Map(uint32_t physical, uint32_t bytes, uint32_t manage) {
    Unmap();
    physicalBase = physical;
    size = bytes;
    managed = manage;
    linearAddress = 0;
    selector = 0;
    // The fields keep the new values even on refusal, so physicalBase and size read back what was
    // asked.
    if (managed == 0 || physical == 0 || bytes == 0) return 0;
    uint32_t linear = 0;
    if (!map_physical_region(physical, bytes, &linear)) return 0;
    linearAddress = linear;
    uint16_t sel = 0;
    if (!alloc_ldt_descriptor(1, &sel)) {
        Unmap();
        return 0;
    }
    selector = sel;
    if (!set_descriptor_base(selector, linearAddress) || !set_descriptor_limit(selector, size)) {
        Unmap();
        return 0;
    }
    return 1;
}

void PhysWindow::Unmap() {
    if (managed == 0) return;
    if (selector != 0) free_ldt_descriptor(selector);
    if (linearAddress != 0) unmap_physical_region(linearAddress);
    selector = 0;
    linearAddress = 0;
}
