#pragma once
// The engine interface: translates a context and pair lists into calls of the engine's
// operations. Callers create a driver on the stack for one calculation.

#include "bandwidth/engine/BwContext.h"
#include "bandwidth/engine/BwMode.h"

#include <cstdint>

class BaseDriver {
public:
    // Feeds the engine the context's platform figures; a new calculation starts.
    virtual std::uint32_t Initialize(BW_CONTEXT* context) = 0;
    // Judges the node's display-1 mode alone; returns the verdict.
    virtual std::int32_t EvaluateMode(std::uint32_t ignored, BW_MODE_PAIR* node) = 0;
    // Judges every node of the list with the classes of the context's ports.
    virtual std::uint32_t EvaluatePairs(BW_MODE_PAIR* head, BW_CONTEXT* context) = 0;
    // Copies one mode table into the list (which: 0 display 1, 1 display 2, 2 all pairs).
    virtual std::uint32_t FillPairs(std::uint32_t flags, BW_MODE_PAIR* head, std::uint32_t which,
                                    std::uint32_t ignored) = 0;
    // Builds the pairs of one or two tables (swapped when asked) and judges them.
    virtual std::uint32_t FillAndEvaluatePairs(BW_MODE_PAIR* head, std::uint32_t flags,
                                               BW_CONTEXT* context, std::uint32_t bytesPerPixel,
                                               std::uint32_t swap) = 0;
    virtual std::uint32_t SelectModeTables(std::uint32_t flags, std::uint32_t* count,
                                           const BW_MODE** table1, const BW_MODE** table2) = 0;
    virtual std::uint32_t AssignPipes(BW_CONTEXT* context, BW_PORT_ASSIGNMENT* display1,
                                      BW_PORT_ASSIGNMENT* display2) = 0;

protected:
    // Not virtual: a driver is never deleted through this interface.
    ~BaseDriver() = default;
};
