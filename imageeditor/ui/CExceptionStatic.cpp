/*
 * Colours the error line: white text on red, with a red brush for the rest.
 */
#include "imageeditor/ui/CExceptionStatic.h"

#include "host/win/Dc.h"

HBRUSH CExceptionStatic::ColourRequest(HDC dc)
{
    if (CDC* context = CDC::FromHandle(dc)) {
        context->SetTextColor(kWhite);
        context->SetBkColor(kRed);
    }
    return red_;
}
