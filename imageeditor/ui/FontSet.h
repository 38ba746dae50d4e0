#pragma once
// The nine fonts with which rows are drawn: "Arial" 14 in eight combinations of bold,
// italic and underline, and the page title's "Times New Roman" 20 bold.

#include "host/win/Font.h"

#include <array>

class FontSet {
public:
    FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The title font when title is set; otherwise the "Arial" font with the three flags.
    CFont* Get(bool title, bool bold, bool underline, bool italic);
    CFont* Normal() { return Get(false, false, false, false); }
    CFont* Italic() { return Get(false, false, false, true); }
    CFont* Bold() { return Get(false, true, false, false); }

    // Whether the fonts are still live objects of the drawing platform.
    bool Alive() const;

private:
    // Index by bold * 4 + italic * 2 + underline; the title font last.
    std::array<CFont, 9> fonts_;
};

// The process-wide font set that every unit drawing rows uses. It is made on first use and
// made again when the drawing platform has forgotten its objects (a reset of the window model
// in tests).
FontSet& Fonts();
