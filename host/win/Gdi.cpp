// The GDI calls over the object table.
#include "host/win/GdiObjects.h"
#include "host/win/WinGdi.h"
#include "host/win/WinStyles.h"
#include "host/win/DisplayDriver.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Null gives null. The description is copied into the table, so the caller's LOGFONT may go away;
// the face name's last slot is forced to '\0', so a name that fills the whole array still ends.
HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    LOGFONT copy = *font;
    copy.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(GdiObjects::Instance().Add(copy));
}

// The three flags are stored as 0 or 1 and the other DWORD fields are cut to one byte; the font is
// then made through CreateFontIndirect.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const char* face)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfUnderline = underline ? 1 : 0;
    font.lfStrikeOut = strikeOut ? 1 : 0;
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // strncpy writes no terminator when `face` has LF_FACESIZE - 1 or more characters;
    // CreateFontIndirect's copy supplies it.
    if (face)
        std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

// Every call makes a new table entry, even for a colour already used, and each one needs its own
// DeleteObject.
HBRUSH CreateSolidBrush(COLORREF colour) { return static_cast<HBRUSH>(GdiObjects::Instance().Add(colour)); }

// FALSE for a handle the table does not know, for a stock object, and for a handle already
// deleted.
BOOL DeleteObject(HGDIOBJ object) { return GdiObjects::Instance().Delete(object) ? TRUE : FALSE; }

// The handle is tried as a font first, then as a brush. It returns the number of bytes copied, or
// 0 when the handle is unknown, the buffer is null or the buffer is smaller than the record.
int GetObject(HGDIOBJ object, int size, void* buffer)
{
    const GdiObjects& objects = GdiObjects::Instance();
    if (const LOGFONT* font = objects.Font(object)) {
        if (!buffer || size < static_cast<int>(sizeof(LOGFONT)))
            return 0;
        std::memcpy(buffer, font, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    }
    if (const COLORREF* colour = objects.Brush(object)) {
        if (!buffer || size < static_cast<int>(sizeof(COLORREF)))
            return 0;
        std::memcpy(buffer, colour, sizeof(COLORREF));
        return sizeof(COLORREF);
    }
    return 0;
}

HGDIOBJ GetStockObject(int which) { return GdiObjects::Instance().Stock(which); }

// CLR_INVALID for a handle that is no brush; the stock NULL_BRUSH also holds CLR_INVALID, so it
// reads the same as an unknown handle.
COLORREF BrushColour(HBRUSH brush)
{
    const COLORREF* colour = GdiObjects::Instance().Brush(brush);
    return colour ? *colour : CLR_INVALID;
}

LOGFONT FontDescription(HFONT font)
{
    GdiObjects& objects = GdiObjects::Instance();
    if (const LOGFONT* description = objects.Font(font))
        return *description;
    // An unknown handle falls back to the stock system font, which Stock makes on first use, so
    // the lookup always finds a description.
    return *objects.Font(objects.Stock(SYSTEM_FONT));
}

namespace {
// The system colours of the model (a classic light scheme).
COLORREF SysColour(int index)
{
    // Any index not listed here, including one out of range, gives 0.
    switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION: return RGB(191, 205, 219);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return 0;
    }
}
} // namespace

COLORREF GetSysColor(int index) { return SysColour(index); }

// The index is clamped to 0..COLOR_INFOBK before it becomes a stock key. For example, -3 becomes
// key 1000, so each index keeps one brush that DeleteObject cannot free.
HBRUSH GetSysColorBrush(int index)
{
    // One brush per colour index, kept as a stock object.
    return static_cast<HBRUSH>(GdiObjects::Instance().Stock(1000 + std::clamp(index, 0, COLOR_INFOBK)));
}

int GetSystemMetrics(int index)
{
    switch (index) {
    // The screen size comes from the display driver at each call; the other metrics are fixed, and
    // any index not listed gives 0.
    case SM_CXSCREEN: return Windows().Driver().ScreenSize().cx;
    case SM_CYSCREEN: return Windows().Driver().ScreenSize().cy;
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXEDGE: return 2;
    case SM_CYEDGE: return 2;
    default: return 0;
    }
}

int MulDiv(int number, int numerator, int denominator)
{
    // A zero denominator gives -1 instead of dividing.
    if (denominator == 0)
        return -1;
    // Rounded half away from zero, as the platform does.
    double exact = static_cast<double>(number) * numerator / denominator;
    // The product is taken in double, so number * numerator does not overflow int first. For
    // example, MulDiv(5, 1, 2) is 2.5, which rounds to 3, and MulDiv(-5, 1, 2) gives -3.
    return static_cast<int>(std::llround(exact));
}
