#pragma once
// CButton: push button, check box, radio button or group box (by style). A click by the
// user (mouse, or Space while it has the focus) sends BN_CLICKED to the parent; an
// automatic check box or radio button changes its check first. BM_SETCHECK changes the
// check silently.

#include "host/win/Wnd.h"

class CButton : public CWnd {
public:
    BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("Button", caption, style, rect, parent, id);
    }
    using CWnd::Create;

    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
};
