#pragma once
// A ring for batch work: a batch is written into the ring itself behind an aligned cursor,
// `Sync` moves head and tail behind it, and a batch-buffer-start instruction runs it.

#include "diagnostics/device/RingBuf.h"

class RingBufBatch : public RingBuf {
public:
    explicit RingBufBatch(uint8_t ring) : RingBuf(ring) {}
    ~RingBufBatch() override = default;

    // Stops the ring and sets head and tail to the (8-byte aligned) position; 1 or 0.
    int Sync();
    // Pads to a multiple of 8 bytes and gives the write cursor.
    uint32_t AlignedCursor();
    // Pads so that the last dword ends a multiple of 8 bytes; gives its address.
    uint32_t LastDword();
};
