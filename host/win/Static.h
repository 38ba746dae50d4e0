#pragma once
// CStatic: a text label. With SS_NOTIFY it tells its parent of clicks (STN_CLICKED,
// STN_DBLCLK); without it the mouse passes through it to the parent. With SS_BITMAP it shows
// the bitmap set on it.

#include "host/win/Bitmap.h"
#include "host/win/Wnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create("Static", text, style, rect, parent, id);
    }
    using CWnd::Create;
    // The bitmap shown (SS_BITMAP); the previous one.
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};
