/*
 * Holds a handle made by the global CreateSolidBrush and attached to the CGdiObject base;
 * GetColour reads the colour back from that handle.
 */
#pragma once
// CBrush: a solid brush of one colour.

#include "host/win/GdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    COLORREF GetColour() const { return BrushColour(static_cast<HBRUSH>(m_hObject)); }
};
