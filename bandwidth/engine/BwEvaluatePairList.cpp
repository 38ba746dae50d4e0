// Operation 4: builds the pair list of one or two mode tables and judges every node.

#include "bandwidth/engine/BwEngine.h"

bool BwEvaluatePairList(BW_ENGINE* engine, BW_MODE_PAIR* head, std::uint32_t flags,
                        std::uint32_t bytesPerPixel)
{
    if (engine == nullptr || head == nullptr || flags == 0 || BwFlagBitCount(flags) > 2)
        return false;
    if (!BwBuildPairs(engine, head, flags, bytesPerPixel))
        return false;
    for (BW_MODE_PAIR* node = head; node != nullptr; node = node->pNext) {
        if (node->pDisplay1 == nullptr || node->pDisplay2 == nullptr)
            return false;
        // Plane 0 is display 2 here, unlike the engine interface's pair judgement.
        const BW_MODE planes[2] = {*node->pDisplay2, *node->pDisplay1};
        node->iVerdict = BwEvaluatePairWithVideo(engine, BwPlanes(planes));
    }
    return true;
}
