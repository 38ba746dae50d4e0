#pragma once
// An engine initialised with the platform figures of the worked cases, and modes to
// judge on it.

#include "bandwidth/engine/BwEngine.h"
#include "bandwidth/engine/BwModeTables.h"

#include <gtest/gtest.h>

#include <vector>

struct BwPlatformFigures {
    std::uint32_t memFrequency = 800;
    std::uint32_t memChannels = 1;
    std::uint32_t frequencyCount = 6;
    std::uint32_t coreClock = 400;
    std::uint32_t singleEfficiency = 65;
    std::uint32_t dualEfficiency = 60;
    std::uint32_t pixelClockPipeA = 85;
    std::uint32_t isochSupported = 1;
    std::uint32_t isochTimeslots = 10;
    std::uint32_t cursorSize = 64;
};

inline void BwInitEngine(BW_ENGINE& engine, const BwPlatformFigures& p)
{
    const std::uint32_t platform[BW_PLATFORM_BLOCK_WORDS] = {
        p.memFrequency, p.memChannels, p.frequencyCount, p.coreClock, p.singleEfficiency,
        p.dualEfficiency, p.pixelClockPipeA, 0, 165, 0, p.isochSupported, p.isochTimeslots,
        0, 1, p.cursorSize, 4, 8};
    const std::uint32_t video[BW_VIDEO_BLOCK_WORDS] = {1920, 1080, 12, 550, 3725, 544};
    ASSERT_TRUE(BwGetOps(&engine));
    engine.pOps->BwEngineInit(&engine, platform, video);
}

// A mode with the given port class.
inline BW_MODE BwModeOf(const BW_MODE& row, std::uint32_t portClass)
{
    BW_MODE mode = row;
    mode.iPortClass = portClass;
    return mode;
}

// A mode of the tables' shape: 4 bytes per pixel, progressive.
inline BW_MODE BwMakeMode(std::uint32_t hActive, std::uint32_t vActive, std::uint32_t hTotal,
                          std::uint32_t vTotal, std::uint32_t rr, std::uint32_t dotClock,
                          std::uint32_t portClass = 0)
{
    return BwModeRow(hActive, vActive, hTotal, vTotal, rr, dotClock, 0, portClass);
}

// Caller-owned pair-list storage: nodes linked in order, each with its two mode records.
class BwPairListStorage {
public:
    explicit BwPairListStorage(std::size_t nodes) : nodes_(nodes), modes_(2 * nodes)
    {
        for (std::size_t i = 0; i < nodes; ++i) {
            nodes_[i].pDisplay1 = &modes_[2 * i];
            nodes_[i].pDisplay2 = &modes_[2 * i + 1];
            nodes_[i].pNext = i + 1 < nodes ? &nodes_[i + 1] : nullptr;
            nodes_[i].iVerdict = -1;
        }
    }
    BW_MODE_PAIR* Head() { return nodes_.empty() ? nullptr : &nodes_[0]; }
    BW_MODE_PAIR& Node(std::size_t i) { return nodes_[i]; }
    std::size_t Size() const { return nodes_.size(); }
    // Nodes whose display 1 or display 2 has been written (HActive no longer the marker).
    std::size_t Filled() const
    {
        std::size_t n = 0;
        for (const BW_MODE_PAIR& node : nodes_)
            if (node.pDisplay1->HActive != kUntouched || node.pDisplay2->HActive != kUntouched)
                ++n;
        return n;
    }
    void MarkUntouched()
    {
        for (BW_MODE& mode : modes_)
            mode.HActive = kUntouched;
    }

    static constexpr std::uint32_t kUntouched = 0xDEAD;

private:
    std::vector<BW_MODE_PAIR> nodes_;
    std::vector<BW_MODE> modes_;
};
