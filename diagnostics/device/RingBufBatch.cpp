/*
 * Prepares a ring for batch work. Sync refuses to run while any error bit is set. Otherwise it
 * waits for idle, stops the ring, pads to a multiple of 8 bytes and sets head and tail to that
 * position, so the device sees an empty ring there. It succeeds only if both registers read the
 * position back.
 */
#include "diagnostics/device/RingBufBatch.h"

#include "diagnostics/device/RingErrorBits.h"

namespace {

constexpr uint32_t INTERRUPT_IDENTITY = 0x20A4;

} // namespace

int RingBufBatch::Sync()
{
    if (regBase == 0 || error != 0) {
        error |= RB_ERR_SYNC;
        return 0;
    }
    if (!WaitIdle()) {
        error |= RB_ERR_SYNC;
        return 0;
    }
    WriteRegister(INTERRUPT_IDENTITY, 0x8000);
    if (!SetControl(0)) {
        error |= RB_ERR_SYNC;
        return 0;
    }
    if (position % 8 != 0)
        Emit(RING_FILLER);
    WriteRegister(headReg, position);
    WriteRegister(tailReg, position);
    if (ReadRegister(headReg) != position || ReadRegister(tailReg) != position) {
        error |= RB_ERR_SYNC;
        return 0;
    }
    return 1;
}

uint32_t RingBufBatch::AlignedCursor()
{
    if (position % 8 != 0)
        Emit(RING_FILLER);
    return cursor;
}

uint32_t RingBufBatch::LastDword()
{
    if ((position - 1) % 8 != 0)
        Emit(RING_FILLER);
    return cursor - 4;
}
