#pragma once
// What the window model keeps about one window. host/win reads it, and so do tests that
// look into the model (host/qt's test person, the programs' tests on Qt and under the null
// driver); the programs and the Qt driver use the platform calls, CWnd and WindowFacts.h.

#include "host/win/WinTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CWnd;

// The per-window data of a built-in control (items of a list, an edit's modified flag...).
struct ControlData {
    virtual ~ControlData() = default;
};

// A window class: the procedure that gives its windows their behaviour, and the C++ wrapper
// that CWnd::FromHandle hands out for its windows that no object of the program owns.
struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    std::function<std::unique_ptr<CWnd>()> makeWrapper;
};

struct WindowState {
    HWND handle = nullptr;
    const WindowClass* windowClass = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    // The parent of a child window; the owner of a top-level window.
    HWND parent = nullptr;
    // Child windows in creation order (the tab order).
    std::vector<HWND> children;
    // Top-level windows that this one owns; they are destroyed with it.
    std::vector<HWND> owned;
    // In the parent's client coordinates (screen coordinates for a top-level window). The
    // only non-client area is the strip of a scroll bar (WS_VSCROLL on the right, WS_HSCROLL
    // at the bottom): the client area starts at the window's corner.
    RECT rect;
    std::string text;
    HFONT font = nullptr;
    // The menu bar of a top-level window (not owned: its menu object keeps it).
    HMENU menu = nullptr;
    bool redraw = true;
    bool invalid = false;
    bool destroying = false;
    bool destroyed = false;
    // The program's object that owns the window, if any, and otherwise the class's wrapper.
    CWnd* object = nullptr;
    std::unique_ptr<CWnd> wrapper;
    std::unique_ptr<ControlData> control;
    // Set by EndModalLoop: the result of the modal loop that runs (or will run) on it.
    std::optional<int> modalResult;

    bool Visible() const;
    bool Enabled() const;
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    // The client area's size: the window's without its scroll bars' strips.
    SIZE ClientSize() const;

    template <class Data> Data& ControlDataAs()
    {
        if (!control)
            control = std::make_unique<Data>();
        return static_cast<Data&>(*control);
    }
};
