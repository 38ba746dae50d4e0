/*
 * Hands out one static register block, cleared on every call.
 */
#include "diagnostics/platform/VideoBios.h"

RealModeRegisters& video_bios_block() {
    static RealModeRegisters block;
    block = RealModeRegisters{};
    return block;
}
