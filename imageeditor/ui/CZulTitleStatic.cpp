/*
 * Gives a TitleB row its bold font whenever its caption fits whole.
 */
#include "imageeditor/ui/CZulTitleStatic.h"

#include "imageeditor/ui/FontSet.h"

void CZulTitleStatic::CaptionFitted(bool whole)
{
    if (whole && bold_)
        SetFont(Fonts().Bold());
}
