#pragma once
// The bandwidth engine: integer arithmetic that judges whether a platform's memory
// bandwidth can scan out one or two display modes, with or without video beside them.
// It is reached only through its operations table; it never allocates and never throws,
// and reports misuse by a false result. All words are 32-bit and wrap; divisions and
// shifts are unsigned and truncating except where a step is marked signed.
//   BwEngineInit.cpp         operation 0 and the timing words
//   BwPlaneBandwidth.cpp     plane, display, overhead and video bandwidth terms
//   BwFifoCheck.cpp          the FIFO and latency check
//   BwEvaluatePair.cpp       operations 1 and 7
//   BwModeTableSelect.cpp    operations 2 and 3
//   BwPairListBuild.cpp      operation 5 and the pair-list build
//   BwEvaluatePairList.cpp   operation 4
//   BwAssignPipes.cpp        operation 6
//   BwEngineOps.cpp          the operations table, BwGetOps and the program's engine

#include "bandwidth/engine/BwMode.h"

#include <cstdint>
#include <span>

struct BW_ENGINE_OPS;

// Entries of the frequency table and of the latency rows.
constexpr int BW_FREQUENCY_COUNT = 5;
// Words of the platform block and of the video block that initialisation takes.
constexpr int BW_PLATFORM_BLOCK_WORDS = 17;
constexpr int BW_VIDEO_BLOCK_WORDS = 6;

// The engine's one state record.
struct BW_ENGINE {
    const BW_ENGINE_OPS* pOps = nullptr;
    std::uint32_t iAvailableBandwidth = 0;

    // Platform words, in the order of the platform block.
    std::uint32_t iMemFrequency = 0;
    std::uint32_t iMemChannels = 0;
    std::uint32_t iFrequencyCount = 0; // entries the isochronous lookup searches (at most 5)
    std::uint32_t iCoreClock = 0;
    std::uint32_t dSingleChannelMemEfficiency = 0; // percent
    std::uint32_t dDualChannelMemEfficiency = 0;   // percent
    std::uint32_t iPixelClockPipeA = 0;
    std::uint32_t iDoubleWideSupportedOnA = 0;
    std::uint32_t iPixelClockPipeB = 0;
    std::uint32_t iDoubleWideSupportedOnB = 0;
    std::uint32_t bIsochSupported = 0;
    std::uint32_t iIsochTimeslots = 0;
    std::uint32_t bLTSupported = 0;
    std::uint32_t bHWVLDSupported = 0;
    std::uint32_t iCursorSize = 0;
    std::uint32_t iCursorBpp = 0;
    std::uint32_t iBytesPerTransfer = 0;

    // Timing words, nanoseconds.
    std::uint32_t iClockTime = 0;
    std::uint32_t iCmdTime = 0;
    std::uint32_t iLatency[BW_FREQUENCY_COUNT] = {};
    std::uint32_t iXfer64Time = 0;
    std::uint32_t iXfer128Time = 0;
    std::uint32_t iXfer512Time = 0;
    std::uint32_t iFiftyClockTime = 0;
    std::uint32_t iFirstFetchTime1 = 0;
    std::uint32_t iFirstFetchTime0 = 0;
    std::uint32_t iBlockFetchTime1 = 0;
    std::uint32_t iBlockFetchTime0 = 0;

    // Memory frequencies (MHz), and the isochronous latency of each per channel count.
    std::uint32_t iFrequency[BW_FREQUENCY_COUNT] = {};
    std::uint32_t iIsochLatency1[BW_FREQUENCY_COUNT] = {};
    std::uint32_t iIsochLatency2[BW_FREQUENCY_COUNT] = {};

    // Video words, in the order of the video block.
    std::uint32_t iVideoSourceX = 0;
    std::uint32_t iVideoSourceY = 0;
    std::uint32_t iVideoReserved = 0; // carried, read by no formula
    std::uint32_t iVideoK1 = 0;
    std::uint32_t iVideoK2 = 0;
    std::uint32_t iVideoK3 = 0;

    std::uint32_t bSwapTables = 0; // set by the engine interface before a two-table build
};

// Plane 0 and plane 1 of a judgement, side by side.
using BwPlanes = std::span<const BW_MODE, 2>;

using BwEngineInitFn = void (*)(BW_ENGINE*, const std::uint32_t* platform,
                                const std::uint32_t* video);
using BwEvaluatePairFn = std::int32_t (*)(BW_ENGINE*, BwPlanes);
using BwSelectModeTablesFn = bool (*)(BW_ENGINE*, std::uint32_t flags, std::uint32_t* count,
                                      const BW_MODE** table1, const BW_MODE** table2);
using BwCountModesFn = bool (*)(BW_ENGINE*, std::uint32_t flags, std::uint32_t* count);
using BwEvaluatePairListFn = bool (*)(BW_ENGINE*, BW_MODE_PAIR* head, std::uint32_t flags,
                                      std::uint32_t bytesPerPixel);
using BwFillPairListFn = bool (*)(BW_ENGINE*, std::uint32_t flags, BW_MODE_PAIR* head,
                                  std::uint32_t which);
using BwAssignPipesFn = bool (*)(BW_ENGINE*, BW_PORT_ASSIGNMENT* display1,
                                 BW_PORT_ASSIGNMENT* display2);

// The operations table, in slot order.
struct BW_ENGINE_OPS {
    BwEngineInitFn BwEngineInit;                     // 0
    BwEvaluatePairFn BwEvaluatePair;                 // 1
    BwSelectModeTablesFn BwSelectModeTables;         // 2
    BwCountModesFn BwCountModes;                     // 3
    BwEvaluatePairListFn BwEvaluatePairList;         // 4
    BwFillPairListFn BwFillPairList;                 // 5
    BwAssignPipesFn BwAssignPipes;                   // 6
    BwEvaluatePairFn BwEvaluatePairWithVideo;        // 7
};

// Stores the reference to the one operations table into the engine; true.
bool BwGetOps(BW_ENGINE* engine);

// The program's one engine, used by the engine interface.
BW_ENGINE& BwProgramEngine();

// Operations.
void BwEngineInit(BW_ENGINE* engine, const std::uint32_t* platform, const std::uint32_t* video);
std::int32_t BwEvaluatePair(BW_ENGINE* engine, BwPlanes pair);
bool BwSelectModeTables(BW_ENGINE* engine, std::uint32_t flags, std::uint32_t* count,
                        const BW_MODE** table1, const BW_MODE** table2);
bool BwCountModes(BW_ENGINE* engine, std::uint32_t flags, std::uint32_t* count);
bool BwEvaluatePairList(BW_ENGINE* engine, BW_MODE_PAIR* head, std::uint32_t flags,
                        std::uint32_t bytesPerPixel);
bool BwFillPairList(BW_ENGINE* engine, std::uint32_t flags, BW_MODE_PAIR* head,
                    std::uint32_t which);
bool BwAssignPipes(BW_ENGINE* engine, BW_PORT_ASSIGNMENT* display1, BW_PORT_ASSIGNMENT* display2);
std::int32_t BwEvaluatePairWithVideo(BW_ENGINE* engine, BwPlanes pair);

// Helpers shared by the operations.
std::uint32_t BwAvailableBandwidth(const BW_ENGINE& engine);
std::uint32_t BwPlaneBandwidth(const BW_MODE& plane);
std::uint32_t BwDisplayBandwidth(BwPlanes pair);
std::uint32_t BwFrameSizeTerm(BwPlanes pair);
std::uint32_t BwIsochLatency(const BW_ENGINE& engine);
std::uint32_t BwOverhead(const BW_ENGINE& engine, BwPlanes pair);
std::uint32_t BwVideoBandwidth(const BW_ENGINE& engine, const BW_MODE* plane, std::uint32_t w,
                               std::uint32_t h);
bool BwFifoCheck(const BW_ENGINE& engine, BwPlanes pair);
bool BwBuildPairs(BW_ENGINE* engine, BW_MODE_PAIR* head, std::uint32_t flags,
                  std::uint32_t bytesPerPixel);
int BwFlagBitCount(std::uint32_t flags);
