/*
 * Reads graphics engine debug and error registers at fixed offsets from a memory-mapped base and
 * logs each one whose value differs from its quiet value; the active head pointer is always
 * logged. Returns 1 when nothing marks an error. A nonzero error status, page table error or
 * second error identity read makes it 0. The other registers only add lines to the log.
 */
#include "diagnostics/checks/RingTests.h"

#include "diagnostics/device/InstructionDecoder.h"
#include "diagnostics/framework/Output.h"
#include "host/dos/Memory.h"

namespace {

// The engine's instruction-done register reads this when it is idle.
constexpr uint32_t INSTRUCTION_DONE_IDLE = 0x7DFFFFC0;

} // namespace

int dump_engine_errors(std::uint32_t base)
{
    // Each call reads the 32-bit register at base + offset anew, so the two reads of one offset
    // below can see different values.
    auto reg = [base](uint32_t offset) { return dos::peek32(base + offset); };
    int result = 1;
    LogPrint("===DEBUG REGISTERS=============================\n");
    LogPrint("  Active Head Pointer:      0x%8.8X (p223)\n", reg(0x20C8));
    // Compared with the idle value, so that an idle engine prints nothing here.
    if (const uint32_t v = reg(0x2090) ^ INSTRUCTION_DONE_IDLE; v != 0)
        LogPrint("  InstDone (inverted):      0x%8.8X (p207)\n", v);
    // Only the low 16 bits are compared, against the mask value expected when nothing is wrong.
    if (const uint32_t v = reg(0x20B4) & 0xFFFF; v != 0xFF7B)
        LogPrint("  Error Mask:               0x%4.4X     (p218)\n", v);
    if (const uint32_t v = reg(0x20B0) & 0xFFFF; v != 0)
        LogPrint("  Error Identity:           0x%4.4X     (p217)\n", v);
    if (const uint32_t v = reg(0x20B8) & 0xFFFF; v != 0) {
        LogPrint("  Error Status:             0x%4.4X     (p219)\n", v);
        result = 0;
    }
    if (const uint32_t v = reg(0x208C); v != 0)
        LogPrint("  Inst Parser Error Hdr:    0x%8.8X  [ %s ] (p206)\n", v, instruction_name(v));
    if (const uint32_t v = reg(0x2088); v != 0)
        LogPrint("  Inst Parser Error ID:     0x%8.8X (p205)\n", v);
    if (const uint32_t v = reg(0x2024); v != 0) {
        LogPrint("  Page Table Error:         0x%8.8X (p197)\n", v);
        // The page table control register is shown only beside a nonzero page table error.
        LogPrint("  Page Table Control:       0x%8.8X (p196)\n", reg(0x2020));
        result = 0;
    }
    // Printed when any of the low 16 mask bits is clear.
    if (const uint32_t v = reg(0x2098) & 0xFFFF; v != 0xFFFF)
        LogPrint("  Hardware Status Mask:     0x%4.4X     (p211)\n", v);
    if (const uint32_t v = reg(0x20A4); v != 0)
        LogPrint("  Interrupt Identity:       0x%4.4X     (p213)\n", v);
    if (const uint32_t v = reg(0x20AC); v != 0)
        LogPrint("  Interrupt Status:         0x%4.4X     (p215)\n", v);
    if (const uint32_t v = reg(0x20B0) & 0xFFFF; v != 0) {
        LogPrint("  Error Identity:           0x%4.4X     (p217)\n", v);
        result = 0;
    }
    if (const uint32_t v = reg(0x20C0); v != 0)
        LogPrint("  Instruction Parsor Mode:  0x%8.8X (p220)\n", v);
    if (const uint32_t v = reg(0x20C4); v != 0)
        LogPrint("  Instruction Parsor State: 0x%8.8X (p222)\n", v);
    LogPrint("===============================================\n");
    return result;
}
