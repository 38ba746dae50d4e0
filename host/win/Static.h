#pragma once
// CStatic: a text label. With SS_NOTIFY it tells its parent of clicks (STN_CLICKED,
// STN_DBLCLK); without it the mouse passes through it to the parent.

#include "host/win/Wnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create("Static", text, style, rect, parent, id);
    }
    using CWnd::Create;
};
