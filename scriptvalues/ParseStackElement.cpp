#include "scriptvalues/ParseStackElement.h"

#include "scriptvalues/ParseElementPool.h"
#include "scriptvalues/ParseException.h"

void ParseStackElement::ReleaseLast(bool allowDelete)
{
    if (count_ == 0)
        throw ParseException(ParseError_ReferenceCount, "SSRef0001e: Reference count less than zero");
    if (--count_ == 0 && allowDelete)
        DestroySelf();
}

void ParseStackElement::DestroySelf()
{
    ParseElementPool* pool = pool_;
    if (!pool) {
        delete this;
        return;
    }
    // The slot starts at the whole object, whatever type the pool made there.
    void* slot = dynamic_cast<void*>(this);
    this->~ParseStackElement();
    pool->Free(slot);
}
