/*
 * Each Set call stores the new font, colour or mode and returns the one it replaces. Text is
 * measured by the display driver with a description of the selected font. Constructing a paint
 * context clears the window's invalid flag.
 */
#include "host/win/Dc.h"

#include "host/win/DisplayDriver.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <cstring>

HFONT CDC::SelectObject(HFONT font)
{
    HFONT previous = font_;
    font_ = font;
    return previous;
}

SIZE CDC::GetTextExtent(std::string_view text) const
{
    return Windows().Driver().TextExtent(FontDescription(font_), text);
}

SIZE CDC::GetTextExtent(const char* text, int length) const
{
    // A null pointer or a length of zero or less is measured as empty text.
    if (!text || length <= 0)
        return GetTextExtent(std::string_view());
    return GetTextExtent(std::string_view(text, static_cast<std::size_t>(length)));
}

int CDC::GetDeviceCaps(int index) const
{
    // Both axes report a fixed 96 pixels per inch, and every other index answers 0.
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    COLORREF previous = textColour_;
    textColour_ = colour;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    COLORREF previous = backColour_;
    backColour_ = colour;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    int previous = backMode_;
    backMode_ = mode;
    return previous;
}

CClientDC::CClientDC(CWnd* window)
{
    if (window && window->m_hWnd)
        font_ = window->GetFont();
}

CPaintDC::CPaintDC(CWnd* window) : CClientDC(window)
{
    if (window)
        ValidateWindow(window->m_hWnd);
}

void ValidateWindow(HWND window)
{
    if (WindowState* state = Windows().Find(window))
        state->invalid = false;
}
