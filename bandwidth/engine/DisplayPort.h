#pragma once
// Ports of the display types: the port a display type drives, a display's starting
// assignment, and the ports of a context's planes A and B.

#include "bandwidth/engine/BwContext.h"

#include <cstdint>

// The port a display type drives: 1 -> 2; 2, 3, 6, 7, 8 -> 1; 4 -> 4; 5 -> 3; 9 -> 5;
// 10 -> 6; 11 -> 7; any other -> 8.
std::int32_t PortFromDisplayType(std::int32_t type);

// With the display type already in the record: pipe and plane not assigned, core clock
// 400 and the port of the type (here type 6 drives port 3).
void InitPortAssignment(BW_PORT_ASSIGNMENT& assignment);

// Sets the port of plane A (which 1) or plane B (any other which) from the display type;
// platforms 4 and 6 always get ports 2 and 1. False, and nothing set, for a platform id
// outside 4 to 15.
bool SetDisplayPort(BW_CONTEXT& context, std::int32_t displayType, std::int32_t which);
