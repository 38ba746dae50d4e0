#pragma once
// A command ring of the graphics engine (ring 0, 1 or 2): 12,288 bytes at the chipset
// manager's ring area, written only while the engine is idle. An execution appends a
// store-data instruction that makes the device write the completion marker into the
// object's marker word (in memory the device can reach), starts the device by moving the
// tail and waits until head equals tail, the engine is idle and the marker is back.
//
// Files: RingBuf.cpp (construction, reset, waits, control), RingBufEmit.cpp (appends),
// RingBufExecute.cpp (execution).

#include "diagnostics/device/EngineBase.h"
#include "diagnostics/framework/TestPoint.h"

#include <cstdint>

constexpr uint32_t RING_BYTES = 0x3000;          // 12,288
constexpr uint32_t RING_WRAP_LIMIT = 0x2F80;     // an instruction must end by 12,160
constexpr uint32_t RING_FILLER = 0x00018000;     // no-op that pads to a multiple of 8 bytes
constexpr uint32_t RING_MARKER = 0x4D524B21;     // the completion marker
constexpr uint32_t ENGINE_STATUS_IDLE = 0x7DFFFFC0;

class RingBuf : public EngineBase {
public:
    explicit RingBuf(uint8_t ring);
    ~RingBuf() override;

    // Register offset of the ring's register block (+0 tail, +4 head, +8 start, +0xC
    // control), or 0 for numbers above 2.
    static uint32_t RingRegisters(uint8_t ring);

    int Reset();
    int Emit(uint32_t dword);
    int EmitFloat(float value);
    int Execute(TestPoint& point);
    int WaitIdle();
    int SetControl(int enable);
    int TimerCheck();

    uint32_t Position() const { return position; }
    uint32_t Cursor() const { return cursor; }

protected:
    uint32_t MarkerWord() const;
    uint32_t GuardWord() const;
    void SetMarkerWords(uint32_t marker, uint32_t guard);
    void StoreAtCursor(uint32_t dword);

    uint8_t ring = 0;
    uint32_t cursor = 0;       // CPU address of the next dword
    uint32_t tailReg = 0;      // register offsets
    uint32_t headReg = 0;
    uint32_t startReg = 0;
    uint32_t controlReg = 0;
    uint32_t position = 0;     // byte offset of the cursor in the ring
    uint32_t remaining = 0;    // dwords still to come of the instruction being written
    uint32_t lastLength = 0;
    uint32_t markerBlock = 0;  // address of the marker word; the guard word follows it
    bool discarding = false;   // the instruction being written was refused

private:
    uint32_t RingStart() const;
};
