/*
 * Declares KivDriver, which overrides the BaseDriver operations by forwarding each to the engine,
 * building plane pairs or input blocks where the engine needs them. Initialize is the only
 * operation that hands the engine the platform and video blocks.
 */
#pragma once
// The one engine interface: drives the program's engine. Every operation but
// EvaluateMode returns status 0 whatever the engine answered.

#include "bandwidth/engine/BaseDriver.h"

class KivDriver : public BaseDriver {
public:
    std::uint32_t Initialize(BW_CONTEXT* context) override;
    // Only the node's first display reaches the engine, as a class-0 plane, and the engine's
    // answer comes back rather than a status.
    std::int32_t EvaluateMode(std::uint32_t ignored, BW_MODE_PAIR* node) override;
    std::uint32_t EvaluatePairs(BW_MODE_PAIR* head, BW_CONTEXT* context) override;
    std::uint32_t FillPairs(std::uint32_t flags, BW_MODE_PAIR* head, std::uint32_t which,
                            std::uint32_t ignored) override;
    std::uint32_t FillAndEvaluatePairs(BW_MODE_PAIR* head, std::uint32_t flags,
                                       BW_CONTEXT* context, std::uint32_t bytesPerPixel,
                                       std::uint32_t swap) override;
    std::uint32_t SelectModeTables(std::uint32_t flags, std::uint32_t* count,
                                   const BW_MODE** table1, const BW_MODE** table2) override;
    std::uint32_t AssignPipes(BW_CONTEXT* context, BW_PORT_ASSIGNMENT* display1,
                              BW_PORT_ASSIGNMENT* display2) override;
};
