#pragma once
// The driver of tests and batch runs: shows nothing, has no user, and measures text with a
// fixed metric. For a font of height h (|lfHeight|, 16 when 0): every character is
// max(1, h / 2) pixels wide and a line is h pixels high; weight, italic and face do not
// matter. So "Arial" of height 14 gives 7 pixels a character.

#include "host/win/DisplayDriver.h"

class NullDisplayDriver : public DisplayDriver {
public:
    static LONG LineHeight(const LOGFONT& font);
    static LONG CharWidth(const LOGFONT& font);
    SIZE TextExtent(const LOGFONT& font, std::string_view text) const override;
    bool HasUser() const override { return false; }
    bool IsNull() const override { return true; }
};
