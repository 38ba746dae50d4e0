#pragma once
// String resources of a module: a resource of type RT_STRING whose name is the string's
// number holds the string's 8-bit text (code page 1252), without a terminating NUL.

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

#include <string>

// The string of that number from the program's own resources; empty when there is none.
std::string LoadStringResource(UINT id);
