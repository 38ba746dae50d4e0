/*
 * Implements the fixed text metric: a line height from the font, a character width of half that
 * (at least 1), and an extent of byte count times width by one line.
 */
#include "host/win/NullDisplayDriver.h"

#include <cstdlib>

LONG NullDisplayDriver::LineHeight(const LOGFONT& font)
{
    LONG height = std::labs(font.lfHeight);
    return height == 0 ? 16 : height;
}

LONG NullDisplayDriver::CharWidth(const LOGFONT& font)
{
    LONG width = LineHeight(font) / 2;
    return width < 1 ? 1 : width;
}

SIZE NullDisplayDriver::TextExtent(const LOGFONT& font, std::string_view text) const
{
    SIZE size;
    size.cx = static_cast<LONG>(text.size()) * CharWidth(font);
    size.cy = LineHeight(font);
    return size;
}
