#pragma once
// Device contexts: what a window draws with. Nothing is drawn; a device context keeps its
// selected font and colours and measures text through the display driver.

#include "host/win/Font.h"
#include "host/win/WinGdi.h"

#include <string_view>

class CWnd;

class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The handle of a device context is its object: a control's colour request
    // (WM_CTLCOLOR*) carries it in wParam, and the handler reaches the object through it.
    HDC GetSafeHdc() const { return reinterpret_cast<HDC>(const_cast<CDC*>(this)); }
    operator HDC() const { return GetSafeHdc(); }
    static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }

    // Selecting a font answers the one selected before (the window's font at first).
    HFONT SelectObject(CFont* font) { return SelectObject(font ? static_cast<HFONT>(*font) : nullptr); }
    HFONT SelectObject(HFONT font);
    HFONT GetCurrentFont() const { return font_; }

    SIZE GetTextExtent(std::string_view text) const;
    SIZE GetTextExtent(const char* text, int length) const;
    int GetDeviceCaps(int index) const;

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return textColour_; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return backColour_; }
    int SetBkMode(int mode);
    int GetBkMode() const { return backMode_; }

protected:
    HFONT font_ = nullptr;
    COLORREF textColour_ = 0;
    COLORREF backColour_ = 0xFFFFFF;
    int backMode_ = OPAQUE;
};

// The device context of a window's client area; it starts with the window's font.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
};

// The device context of a WM_PAINT handler: making it validates the window.
class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(CWnd* window);
};

// What CPaintDC does, for a handler with no C++ object at hand.
void ValidateWindow(HWND window);
