// The operations table, the call that hands it to an engine, and the program's engine.

#include "bandwidth/engine/BwEngine.h"

namespace {

constexpr BW_ENGINE_OPS kOps = {
    BwEngineInit,       BwEvaluatePair, BwSelectModeTables, BwCountModes,
    BwEvaluatePairList, BwFillPairList, BwAssignPipes,      BwEvaluatePairWithVideo,
};

} // namespace

bool BwGetOps(BW_ENGINE* engine)
{
    if (engine == nullptr)
        return false;
    engine->pOps = &kOps;
    return true;
}

BW_ENGINE& BwProgramEngine()
{
    static BW_ENGINE engine;
    return engine;
}
