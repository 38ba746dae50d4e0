#pragma once
// Bitmaps: a bitmap is a resource of type RT_BITMAP of a module (an uncompressed bitmap file
// without its 14-byte file header, or with it), found by its name; nothing is drawn. A static
// control with SS_BITMAP shows the bitmap given to it with STM_SETIMAGE.

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

#include <cstdint>
#include <vector>

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
constexpr WPARAM IMAGE_BITMAP = 0;

constexpr WPARAM IMAGE_ICON = 1;

// The bitmap resource of the module (null: the program's own), or null when it has none or
// its header is not a bitmap's.
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
// The bitmap as a bitmap file (with its 14-byte file header), for a display driver that
// shows it; empty for a null handle.
std::vector<std::uint8_t> BitmapFileBytes(HBITMAP bitmap);
