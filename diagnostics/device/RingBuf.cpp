/*
 * Sets up, resets and waits on one command ring of the graphics engine. The constructor takes an
 * 8-byte DPMI block for the marker and guard words. It then derives the tail, head, start and
 * control offsets from the ring's register block and calls Reset. Reset needs the engine idle
 * before it zeroes head and tail, points the start register at the ring area and clears the ring's
 * memory. WaitIdle is the common gate used by Reset, the destructor and SetControl's stop path. It
 * succeeds only when the marker word holds RING_MARKER and the guard word is 0.
 */
#include "diagnostics/device/RingBuf.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/RingErrorBits.h"
#include "host/dos/Cpu.h"
#include "host/dos/Dpmi.h"
#include "host/dos/Memory.h"

namespace {

constexpr uint32_t RING_REGISTERS[] = {0x2030, 0x2040, 0x2050};
constexpr uint32_t ENGINE_STATUS = 0x2090;
constexpr uint32_t INTERRUPT_IDENTITY = 0x20A4;
constexpr uint32_t CONTROL_STOPPED = 0x3000;
constexpr uint32_t CONTROL_RUNNING = 0x3001;
// One mask for the ring's graphics address, used by reset and destruction alike.
constexpr uint32_t RING_START_MASK = 0x07FFF000;
constexpr uint32_t MARKER_BLOCK_SIZE = 8;

} // namespace

uint32_t RingBuf::RingRegisters(uint8_t ring)
{
    return ring < 3 ? RING_REGISTERS[ring] : 0;
}

RingBuf::RingBuf(uint8_t number) : ring(number)
{
    if (!dos::dpmi_alloc_memory(MARKER_BLOCK_SIZE, markerBlock))
        markerBlock = 0;
    // Writing the marker now lets Reset's first WaitIdle pass; without a block the marker reads 0
    // and the guard all ones, so every wait fails.
    SetMarkerWords(RING_MARKER, 0);
    const uint32_t block = RingRegisters(ring);
    tailReg = block;
    headReg = block + 4;
    startReg = block + 8;
    controlReg = block + 0xC;
    WriteRegister(controlReg, 0);
    if (bus == 0xFFFF && device == 0xFFFF)
        error |= RB_ERR_NO_DEVICE;
    if (markerBlock == 0)
        error |= RB_ERR_NOT_READY;
    Reset();
}

RingBuf::~RingBuf()
{
    SetControl(0);
    lastLength = 0;
    WriteRegister(headReg, 0);
    WriteRegister(tailReg, 0);
    WriteRegister(startReg, RingStart());
    position = 0;
    remaining = 0;
    if (markerBlock != 0)
        dos::dpmi_free_memory(markerBlock);
}

uint32_t RingBuf::RingStart() const
{
    // The mask keeps bits 12 to 26, so a graphics address of 0x00A00123 gives 0x00A00000.
    return g_cmmgr().GraphicsAddress(g_cmmgr().ringArea) & RING_START_MASK;
}

uint32_t RingBuf::MarkerWord() const
{
    return markerBlock ? dos::peek32(markerBlock) : 0;
}

uint32_t RingBuf::GuardWord() const
{
    return markerBlock ? dos::peek32(markerBlock + 4) : 0xFFFFFFFF;
}

void RingBuf::SetMarkerWords(uint32_t marker, uint32_t guard)
{
    if (markerBlock == 0)
        return;
    dos::poke32(markerBlock, marker);
    dos::poke32(markerBlock + 4, guard);
}

int RingBuf::Reset()
{
    int result = 1;
    // Any bit already in the error word, including one set by the constructor, makes Reset give 0
    // at once.
    if (regBase == 0 || error != 0) {
        error |= RB_ERR_NOT_READY;
        return 0;
    }
    if (!WaitIdle()) {
        error |= RB_ERR_NOT_READY;
        result = 0;
    } else {
        WriteRegister(INTERRUPT_IDENTITY, 0x8000);
        SetControl(0);
        const uint32_t area = g_cmmgr().ringArea;
        cursor = area;
        WriteRegister(headReg, 0);
        WriteRegister(tailReg, 0);
        WriteRegister(startReg, RingStart());
        position = remaining = lastLength = 0;
        discarding = false;
        SetMarkerWords(RING_MARKER, 0);
        dos::fill_linear(area, 0, RING_BYTES);
        cursor = area;
        position = 0;
        // A start register that reads back 0 marks the ring unsupported, and Execute then refuses
        // it.
        if (ReadRegister(startReg) == 0) {
            error |= RB_ERR_UNSUPPORTED | RB_ERR_NOT_READY;
            result = 0;
        }
    }
    // Writes back the CPU caches so the zeroed ring and marker words reach memory before the
    // device reads them.
    dos::wbinvd();
    return result;
}

int RingBuf::TimerCheck()
{
    if (timer.InTime()) {
        error &= ~RB_ERR_DEADLINE;
        return 1;
    }
    error |= RB_ERR_DEADLINE;
    return 0;
}

int RingBuf::WaitIdle()
{
    // Only a timer that this call started is stopped again, so a caller's running timer keeps its
    // deadline across the wait.
    const bool wasRunning = timer.running();
    timer.Start();
    int idle = 0;
    // Each failing check sets its bit and retries until the deadline, and a check that holds
    // clears its bit, so after a timeout the bits left set show which checks were failing.
    while (TimerCheck()) {
        if (ReadRegister(headReg) != ReadRegister(tailReg)) {
            error |= RB_ERR_HEAD_NOT_TAIL;
            continue;
        }
        error &= ~RB_ERR_HEAD_NOT_TAIL;
        if (ReadRegister(ENGINE_STATUS) != ENGINE_STATUS_IDLE) {
            error |= RB_ERR_ENGINE_BUSY;
            continue;
        }
        error &= ~RB_ERR_ENGINE_BUSY;
        if (MarkerWord() != RING_MARKER || GuardWord() != 0) {
            error |= RB_ERR_NO_MARKER;
            continue;
        }
        error &= ~RB_ERR_NO_MARKER;
        idle = 1;
        break;
    }
    if (!wasRunning)
        timer.Stop();
    return idle;
}

int RingBuf::SetControl(int enable)
{
    bool failed = false;
    if (enable == 1) {
        if ((ReadRegister(controlReg) & 1) == 0)
            WriteRegister(controlReg, CONTROL_RUNNING);
    } else if (enable == 0) {
        if (WaitIdle())
            WriteRegister(controlReg, CONTROL_STOPPED);
        else
            failed = true;
    }
    // Values other than 0 and 1 write nothing and always fail here, since bit 0 can only read 0 or
    // 1.
    if (!failed && (ReadRegister(controlReg) & 1) == static_cast<uint32_t>(enable))
        return 1;
    error |= RB_ERR_CONTROL;
    return 0;
}
