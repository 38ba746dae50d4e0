#pragma once
// The drawing platform's stand-ins: fonts and solid brushes as described objects, system
// colours and metrics. Nothing is drawn; text sizes come from the display driver.

#include "host/win/WinTypes.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetDeviceCaps.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const char* face);
HBRUSH CreateSolidBrush(COLORREF colour);
// Stock objects are never deleted; deleting one, or a handle that is not a live object,
// answers FALSE.
BOOL DeleteObject(HGDIOBJ object);
// Copies a font's description (LOGFONT) or a brush's colour (COLORREF); answers the bytes
// copied, 0 for a handle that is not a live object or a buffer that is too small.
int GetObject(HGDIOBJ object, int size, void* buffer);
HGDIOBJ GetStockObject(int which);
// The colour of a solid brush (CLR_INVALID when the handle is none).
COLORREF BrushColour(HBRUSH brush);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// The description of a font; the system font (SYSTEM_FONT) for null or a dead handle.
LOGFONT FontDescription(HFONT font);

COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
int GetSystemMetrics(int index);
int MulDiv(int number, int numerator, int denominator);
