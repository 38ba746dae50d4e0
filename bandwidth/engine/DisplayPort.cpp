// Ports of the display types.

#include "bandwidth/engine/DisplayPort.h"

#include "bandwidth/engine/PlatformIds.h"

// Types 2, 3, 6, 7 and 8 share port 1, and every value outside 1 to 11, negatives and 0 included,
// falls to port 8, so the result is always 1 to 8.
std::int32_t PortFromDisplayType(std::int32_t type)
{
    switch (type) {
    case 1: return 2;
    case 2: case 3: case 6: case 7: case 8: return 1;
    case 4: return 4;
    case 5: return 3;
    case 9: return 5;
    case 10: return 6;
    case 11: return 7;
    default: return 8;
    }
}

void InitPortAssignment(BW_PORT_ASSIGNMENT& assignment)
{
    assignment.iPipe = BW_NOT_ASSIGNED;
    assignment.iPlane = BW_NOT_ASSIGNED;
    assignment.iCoreClock = 400;
    // Reads iDisplayType, which the caller must fill in first; type 6 gets port 3 here, while
    // PortFromDisplayType gives it port 1, and every other type maps the same in both.
    switch (assignment.iDisplayType) {
    case 1: assignment.iPort = 2; break;
    case 2: case 3: case 7: case 8: assignment.iPort = 1; break;
    case 4: assignment.iPort = 4; break;
    case 5: case 6: assignment.iPort = 3; break;
    case 9: assignment.iPort = 5; break;
    case 10: assignment.iPort = 6; break;
    case 11: assignment.iPort = 7; break;
    default: assignment.iPort = 8; break;
    }
}

bool SetDisplayPort(BW_CONTEXT& context, std::int32_t displayType, std::int32_t which)
{
    // Both checks run before any write, so a false result leaves both ports as they were; on ids 4
    // and 6 the fixed ports win over displayType and which.
    if (context.pPlatformParameters == nullptr || context.pDisplayParameters == nullptr)
        return false;
    const std::int32_t id = context.pPlatformParameters->iPlatformId;
    if (!IsCalculatedPlatform(id))
        return false;
    BW_DISPLAY_PARAMETERS& display = *context.pDisplayParameters;
    if (HasFixedPorts(id)) {
        display.iPortForPlaneA = 2;
        display.iPortForPlaneB = 1;
        return true;
    }
    if (which == 1)
        display.iPortForPlaneA = PortFromDisplayType(displayType);
    else
        display.iPortForPlaneB = PortFromDisplayType(displayType);
    return true;
}
