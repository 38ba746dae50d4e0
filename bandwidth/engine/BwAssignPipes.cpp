// Operation 6: pipe and plane for two displays; the integrated panel (display type 4)
// takes pipe 0.

#include "bandwidth/engine/BwEngine.h"

namespace {

constexpr std::uint32_t kIntegratedPanel = 4;

void Assign(BW_PORT_ASSIGNMENT& display, std::uint32_t pipe)
{
    display.iPipe = pipe;
    display.iPlane = pipe;
}

} // namespace

bool BwAssignPipes(BW_ENGINE* /*engine*/, BW_PORT_ASSIGNMENT* x, BW_PORT_ASSIGNMENT* y)
{
    if (x == nullptr)
        return false;
    if (y == nullptr) {
        Assign(*x, x->iDisplayType == kIntegratedPanel ? 0 : 1);
        return true;
    }
    const bool xAssigned = x->iPipe != BW_NOT_ASSIGNED;
    const bool yAssigned = y->iPipe != BW_NOT_ASSIGNED;
    if (xAssigned && yAssigned)
        return true;
    if (xAssigned || yAssigned)
        return false; // one display already placed: not a case any caller makes
    if (x->iDisplayType == kIntegratedPanel) {
        Assign(*x, 0);
        Assign(*y, 1);
        return true;
    }
    if (y->iDisplayType == kIntegratedPanel) {
        Assign(*x, 1);
        Assign(*y, 0);
        return true;
    }
    return false;
}
