#pragma once
// The base of every command ring: finds the graphics device, holds the register base of the
// chipset manager's register window, a 2-second deadline timer, the error word (see
// RingErrorBits.h) and, when the gpce option asks for it, a command-capture file.

#include "diagnostics/device/Timer.h"
#include "diagnostics/platform/PhysWindow.h"

#include <cstdint>
#include <cstdio>

class EngineBase {
public:
    EngineBase();
    virtual ~EngineBase();
    EngineBase(const EngineBase&) = delete;
    EngineBase& operator=(const EngineBase&) = delete;

    // Opens the next free capture file for the gpce option; 1 when one is open.
    int OpenCapture();

    uint32_t ErrorWord() const { return error; }

protected:
    uint32_t ReadRegister(uint32_t offset) const;
    void WriteRegister(uint32_t offset, uint32_t value) const;

    uint32_t regBase = 0;          // linear address of the register window, 0 = none
    std::FILE* capture = nullptr;
    PhysWindow window;
    uint16_t device = 0;
    uint16_t bus = 0;
    Timer timer{2};
    uint32_t error = 0;
};
