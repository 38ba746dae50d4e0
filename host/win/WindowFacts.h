#pragma once
// What a display driver reads of a window without sending it a message: its place, text and
// font as the model keeps them, whether it is going, and the windows it owns. The framework
// objects that a handle names (a frame, a bar, a view) are found with the calls beside their
// classes (FrameOf, ToolBarOf, ScrollViewOf, ...). Each call answers for a handle that names
// no window too: an empty rectangle or text, null, false, no windows.

#include "host/win/WinTypes.h"

#include <string>
#include <vector>

// The window's rectangle in its parent's client coordinates (a top-level window's in the
// screen's).
RECT WindowPlaceOf(HWND window);
// The window's text as the model keeps it (what WM_GETTEXT would copy, without the message).
std::string WindowTextOf(HWND window);
// The font the window writes in (WM_SETFONT); null for the system font.
HFONT WindowFontOf(HWND window);
// Whether DestroyWindow runs for the window: it still exists, but is going.
bool IsWindowBeingDestroyed(HWND window);
// The top-level windows that the window owns, in the order they were made.
std::vector<HWND> OwnedWindowsOf(HWND window);
