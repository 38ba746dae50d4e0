/*
 * Builds error records: the variadic constructor hands its argument list to Fill, which stores the
 * name and source and formats the description into a fixed buffer.
 */
#include "scriptvalues/Except_Base.h"

#include <cstdio>

Except_Base::Except_Base(const char* name, const char* source, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Fill(name, source, format, args);
    va_end(args);
}

void Except_Base::Fill(const char* name, const char* source, const char* format, va_list args)
{
    name_ = name ? name : "";
    source_ = source ? source : "";
    if (!format)
        return;
    char buffer[MaxDescription + 1];
    // vsnprintf cuts the text to MaxDescription characters. If it fails or expands to nothing, the
    // description keeps its earlier value.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n > 0)
        description_.assign(buffer);
}
