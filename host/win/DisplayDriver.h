#pragma once
// The seam between the window model and whatever shows it. The model tells the driver what
// happens to the windows and asks it for text sizes; a driver with a user feeds input back
// as messages. Nothing above host/win depends on which driver runs.

#include "host/win/WinGdi.h"
#include "host/win/WinTypes.h"

#include <string_view>

enum class WindowChange {
    Text,        // window text
    Visibility,  // shown or hidden
    Enabled,     // enabled or disabled
    Position,    // moved or resized
    Font,        // WM_SETFONT
    Style,       // style bits changed
    Invalidated, // needs painting (content changed)
    Menu,        // the menu bar was set, or its items' texts or states changed
    Bar,         // a tool bar's buttons or a status bar's panes changed
};

class DisplayDriver {
public:
    virtual ~DisplayDriver() = default;
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowChanged(HWND, WindowChange) {}
    // Width and height of a line of text in the given font.
    virtual SIZE TextExtent(const LOGFONT& font, std::string_view text) const = 0;
    // Whether a user can answer: false means a modal loop with no answerer cannot wait.
    virtual bool HasUser() const = 0;
    // Waits for the user's next input and turns it into messages; false when there will be
    // none (the modal loop then ends with its cancel result).
    virtual bool WaitForInput() { return false; }
};
