// The engine interface over the program's engine.

#include "bandwidth/engine/KivDriver.h"

#include "bandwidth/engine/BwEngine.h"

namespace {

// Each method works on the engine that BwProgramEngine returns, and calls BwGetOps on it before
// reaching pOps.
BW_ENGINE* Engine()
{
    return &BwProgramEngine();
}

// Keeps the bit pattern, so a negative value becomes its two's-complement word; for example, -1
// becomes 0xFFFFFFFF.
std::uint32_t Word(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// The first eight words of a mode; the port class is set by the caller.
BW_MODE PlaneOf(const BW_MODE& mode, std::uint32_t portClass)
{
    // Copies every field of the mode and overwrites only iPortClass.
    BW_MODE plane = mode;
    plane.iPortClass = portClass;
    return plane;
}

} // namespace

std::uint32_t KivDriver::Initialize(BW_CONTEXT* context)
{
    // Without a context or its platform parameters, the engine is not initialized at all, yet the
    // status is still 0.
    if (context == nullptr || context->pPlatformParameters == nullptr)
        return 0;
    const BW_PLATFORM_PARAMETERS& p = *context->pPlatformParameters;
    // The pipes' pixel clocks are the driver's own (85 and 165), not the context's.
    const std::uint32_t platform[BW_PLATFORM_BLOCK_WORDS] = {
        Word(p.iMemFrequency),
        Word(p.iMemChannels),
        6,
        Word(p.iCoreClock),
        Word(p.dSingleChannelMemEfficiency),
        Word(p.dDualChannelMemEfficiency),
        85,
        Word(p.iDoubleWideSupportedOnA),
        165,
        Word(p.iDoubleWideSupportedOnB),
        Word(p.bIsochSupported),
        Word(p.iIsochTimeslots),
        Word(p.bLTSupported),
        Word(p.bHWVLDSupported),
        Word(p.iCursorSize),
        4,
        8,
    };
    // The video block is fixed and reads none of the context's video parameters.
    const std::uint32_t video[BW_VIDEO_BLOCK_WORDS] = {1920, 1080, 12, 550, 3725, 544};
    BwGetOps(Engine());
    Engine()->pOps->BwEngineInit(Engine(), platform, video);
    return 0;
}

std::int32_t KivDriver::EvaluateMode(std::uint32_t /*ignored*/, BW_MODE_PAIR* node)
{
    BwGetOps(Engine());
    // The planes start value-initialized, so a null node or null first display sends two zeroed
    // planes; pDisplay2 is never read, so the second plane is always zero.
    BW_MODE planes[2] = {};
    if (node != nullptr && node->pDisplay1 != nullptr)
        planes[0] = PlaneOf(*node->pDisplay1, 0);
    return Engine()->pOps->BwEvaluatePair(Engine(), BwPlanes(planes));
}

std::uint32_t KivDriver::EvaluatePairs(BW_MODE_PAIR* head, BW_CONTEXT* context)
{
    BwGetOps(Engine());
    // Port 4 on plane A gives display 1 class 1 and display 2 class 3; any other port, or no
    // context or display parameters, gives display 1 class 3 and display 2 class 1.
    const bool panelOnA = context != nullptr && context->pDisplayParameters != nullptr &&
                          context->pDisplayParameters->iPortForPlaneA == 4;
    const std::uint32_t class0 = panelOnA ? 1 : 3;
    const std::uint32_t class1 = panelOnA ? 3 : 1;
    for (BW_MODE_PAIR* node = head; node != nullptr; node = node->pNext) {
        // A node missing either display is skipped and keeps whatever iVerdict it already held.
        if (node->pDisplay1 == nullptr || node->pDisplay2 == nullptr)
            continue;
        const BW_MODE planes[2] = {PlaneOf(*node->pDisplay1, class0),
                                   PlaneOf(*node->pDisplay2, class1)};
        // Each node with both displays gets the engine's verdict in iVerdict; the walk follows
        // pNext until null.
        node->iVerdict = Engine()->pOps->BwEvaluatePairWithVideo(Engine(), BwPlanes(planes));
    }
    return 0;
}

std::uint32_t KivDriver::FillPairs(std::uint32_t flags, BW_MODE_PAIR* head, std::uint32_t which,
                                   std::uint32_t /*ignored*/)
{
    BwGetOps(Engine());
    // Flags, list head and which go to the engine unchanged, and the last argument is never used.
    Engine()->pOps->BwFillPairList(Engine(), flags, head, which);
    return 0;
}

std::uint32_t KivDriver::FillAndEvaluatePairs(BW_MODE_PAIR* head, std::uint32_t flags,
                                              BW_CONTEXT* /*context*/, std::uint32_t bytesPerPixel,
                                              std::uint32_t swap)
{
    BwGetOps(Engine());
    // The swap flag is written into the engine before the list evaluation call, and the context
    // argument is never read.
    Engine()->bSwapTables = swap;
    Engine()->pOps->BwEvaluatePairList(Engine(), head, flags, bytesPerPixel);
    return 0;
}

std::uint32_t KivDriver::SelectModeTables(std::uint32_t flags, std::uint32_t* count,
                                          const BW_MODE** table1, const BW_MODE** table2)
{
    BwGetOps(Engine());
    Engine()->pOps->BwSelectModeTables(Engine(), flags, count, table1, table2);
    return 0;
}

std::uint32_t KivDriver::AssignPipes(BW_CONTEXT* /*context*/, BW_PORT_ASSIGNMENT* display1,
                                     BW_PORT_ASSIGNMENT* display2)
{
    BwGetOps(Engine());
    Engine()->pOps->BwAssignPipes(Engine(), display1, display2);
    return 0;
}
