#pragma once
// Icons: an icon is a resource of type RT_ICON of a module, found by its name; nothing is
// drawn. A window keeps a large and a small icon (WM_SETICON); the property sheet and the
// frames answer it (a frame takes the icon of its resource id), and every other window of
// the model leaves it to its class.

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

struct HICON__;
using HICON = HICON__*;

constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// The icon resource of the module (null: the program's own), or null when it has none.
HICON LoadIcon(HINSTANCE module, const char* name);
// The icon's bytes as the module carries them (valid while the module is open).
const ResourceEntry* IconResource(HICON icon);
