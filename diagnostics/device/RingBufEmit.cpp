// Appends to a ring. The ring is written only while the engine is idle. A header whose
// instruction would pass byte 12,160 first pads the ring with zero dwords to its end and
// starts again at offset 0; an instruction longer than the whole ring is refused (it and
// its operand dwords are dropped and the append fails), so nothing is written past the end.

#include "diagnostics/device/CaptureFile.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/InstructionDecoder.h"
#include "diagnostics/device/RingBuf.h"
#include "diagnostics/device/RingErrorBits.h"
#include "host/dos/Cpu.h"
#include "host/dos/Memory.h"

#include <bit>

namespace {

bool is_batch_start(uint32_t header)
{
    const InstructionHeader d = decode_instruction_header(header);
    return d.client == CLIENT_MI && d.opcode == MI_OPCODE_BATCH_BUFFER_START;
}

} // namespace

void RingBuf::StoreAtCursor(uint32_t dword)
{
    dos::poke32(cursor, dword);
    cursor += 4;
    position += 4;
    if (capture != nullptr) {
        timer.PauseToggle();
        capture_dword(capture, dword);
        timer.PauseToggle();
    }
}

int RingBuf::Emit(uint32_t dword)
{
    int ok = 1;
    if (!TimerCheck() || !WaitIdle()) {
        error |= RB_ERR_EMIT_BUSY;
        ok = 0;
    }
    if (remaining == 0 && is_batch_start(dword) && position % 8 != 0)
        Emit(RING_FILLER);

    if (remaining == 0) {
        const uint32_t following = instruction_length(dword);
        discarding = (following + 1) * 4 > RING_WRAP_LIMIT;
        if (discarding) {
            error |= RB_ERR_EMIT_BUSY;
            lastLength = remaining = following;
            return 0;
        }
        if (position + following * 4 > RING_WRAP_LIMIT) {
            dos::fill_linear(cursor, 0, RING_BYTES - position);
            cursor = g_cmmgr().ringArea;
            position = 0;
        }
    } else if (discarding) {
        --remaining;
        return 0;
    }

    StoreAtCursor(dword);
    if (remaining == 0)
        lastLength = remaining = instruction_length(dword);
    else
        --remaining;
    dos::wbinvd();
    return ok;
}

int RingBuf::EmitFloat(float value)
{
    int ok = 1;
    if (!TimerCheck() || !WaitIdle()) {
        error |= RB_ERR_EMIT_FLOAT_BUSY;
        ok = 0;
    }
    if (position + 4 > RING_BYTES) {
        error |= RB_ERR_EMIT_FLOAT_BUSY;
        return 0;
    }
    StoreAtCursor(std::bit_cast<uint32_t>(value));
    if (remaining != 0)
        --remaining;
    dos::wbinvd();
    return ok;
}
