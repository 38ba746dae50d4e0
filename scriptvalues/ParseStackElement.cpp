#include "scriptvalues/ParseStackElement.h"

#include "scriptvalues/ParseException.h"

void ParseStackElement::Release(bool allowDelete)
{
    if (count_ == 0)
        throw ParseException(ParseError_ReferenceCount, "SSRef0001e: Reference count less than zero");
    if (--count_ == 0 && allowDelete)
        DestroySelf();
}
