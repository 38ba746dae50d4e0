#pragma once
// The bandwidth engine's records for display modes, pairs of modes and port assignments,
// with the verdict codes of a judgement and the mode-set flags that select mode tables.

#include <cstdint>

// One display mode. All words are 32-bit; the engine computes on them as unsigned words.
struct BW_MODE {
    std::uint32_t HActive = 0;     // active pixels per line; 0: the plane carries no display
    std::uint32_t VActive = 0;     // active lines
    std::uint32_t HTotal = 0;      // pixels per line including blanking
    std::uint32_t VTotal = 0;      // lines including blanking
    std::uint32_t RR = 0;          // refresh rate, Hz
    std::uint32_t DotClock = 0;    // pixel clock, MHz
    std::uint32_t iBpp = 0;        // bytes per pixel
    std::uint32_t bInterlaced = 0; // 1 for an interlaced mode
    std::uint32_t iPortClass = 0;  // 1: limit 85 MHz; 2, 3: limit 109 MHz; others: none
};

// HActive of the row that ends a mode table.
constexpr std::uint32_t BW_MODE_TABLE_END = 0xFFFF;

// One node of a caller-owned list of mode pairs. The report model derives its own node
// from this one; the engine touches only these four members.
struct BW_MODE_PAIR {
    BW_MODE_PAIR* pNext = nullptr; // null at the end of the list
    BW_MODE* pDisplay1 = nullptr;  // caller-owned record the engine copies display 1 into
    BW_MODE* pDisplay2 = nullptr;  // likewise for display 2
    std::int32_t iVerdict = 0;
};

// One display's pipe and plane choice.
struct BW_PORT_ASSIGNMENT {
    std::uint32_t iDisplayType = 0; // item data of the display list
    std::uint32_t iPipe = 127;      // 127: not assigned
    std::uint32_t iPlane = 127;     // 127: not assigned
    std::uint32_t iPort = 0;
    std::uint32_t iCoreClock = 0;
};

constexpr std::uint32_t BW_NOT_ASSIGNED = 127;

// Verdicts.
constexpr std::int32_t BW_VERDICT_PORT_CLOCK = 0;   // a dot clock exceeds its port's limit
constexpr std::int32_t BW_VERDICT_SIZE = 1;         // an active width or height exceeds 2048
constexpr std::int32_t BW_VERDICT_BANDWIDTH = 2;    // displays plus overhead do not fit
constexpr std::int32_t BW_VERDICT_FIFO = 3;         // FIFO and latency check failed
constexpr std::int32_t BW_VERDICT_NO_VIDEO = 4;     // displays fit, displays plus video do not
constexpr std::int32_t BW_VERDICT_VIDEO = 6;        // displays plus video fit
constexpr std::int32_t BW_VERDICT_VIDEO_1080 = 9;   // and still fit with a 1920 x 1080 source

// Mode-set flags.
constexpr std::uint32_t BW_MODES_NON_RB = 1;
constexpr std::uint32_t BW_MODES_RB = 2;
constexpr std::uint32_t BW_MODES_HDMI = 4;
constexpr std::uint32_t BW_MODES_DTV = 8;
