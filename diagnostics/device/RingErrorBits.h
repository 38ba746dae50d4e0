#pragma once
// The bits of a ring's error word. Every execution reports the word as the actual value of
// its test point, so a failed point tells which step went wrong.

#include <cstdint>

constexpr uint32_t RB_ERR_NOT_READY = 0x00000001;      // no register base, an earlier error, or reset's idle wait failed
constexpr uint32_t RB_ERR_EMIT_BUSY = 0x00000002;      // an append found the engine busy or the time up
constexpr uint32_t RB_ERR_EMIT_FLOAT_BUSY = 0x00000004; // a floating-point append found the engine busy
constexpr uint32_t RB_ERR_EXEC_FAILED = 0x00000008;    // execution failed
constexpr uint32_t RB_ERR_HEAD_NOT_TAIL = 0x00000010;  // head differed from tail during a wait
constexpr uint32_t RB_ERR_ENGINE_BUSY = 0x00000020;    // engine status not idle during a wait
constexpr uint32_t RB_ERR_NO_MARKER = 0x00000040;      // completion marker not seen during a wait
constexpr uint32_t RB_ERR_DEADLINE = 0x00000100;       // deadline passed
constexpr uint32_t RB_ERR_CONTROL = 0x00000200;        // a change of the control register did not take
constexpr uint32_t RB_ERR_SYNC = 0x00001000;           // batch synchronisation failed
constexpr uint32_t RB_ERR_EMPTY_EXEC = 0x00020000;     // execution attempted on an empty ring
constexpr uint32_t RB_ERR_UNSUPPORTED = 0x10000000;    // the start register read back 0 after reset
constexpr uint32_t RB_ERR_NO_DEVICE = 0x80000000;      // graphics device not found
