#pragma once
// CToolTipCtrl: a tool tip, a small top-level window of class "tooltips_class32" that
// shows one text beside the window the mouse rests on, and hides when the mouse moves on.
// Its owner is the top-level window of the window that made it. A display driver shows it
// like any popup; a step file finds it by its class.

#include "host/win/Wnd.h"

#include <string>

class CToolTipCtrl : public CWnd {
public:
    static constexpr const char* ClassName = "tooltips_class32";

    // A hidden tip owned by the top-level window of `owner`.
    BOOL Create(CWnd* owner);
    using CWnd::Create;
    // Shows the text just below the window `near` (screen coordinates of its rectangle).
    void Show(const std::string& text, const RECT& near);
    void Hide();
};
