#pragma once
// The program's string resources (LoadStringResource) come from the window platform's
// module resources.

#include "host/win/StringResource.h"
