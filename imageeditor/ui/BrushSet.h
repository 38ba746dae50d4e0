#pragma once
// The two background brushes: brush 0 of the system button-face colour (taken when the set
// is made) for the page view, brush 1 of pale yellow (COLORREF 0xD8FBFC) for the help pane.

#include "host/win/Brush.h"

#include <array>

class BrushSet {
public:
    static constexpr COLORREF kHelpBackground = 0xD8FBFC;

    BrushSet();
    BrushSet(const BrushSet&) = delete;
    BrushSet& operator=(const BrushSet&) = delete;

    // Brush 1 when alternate is set, else brush 0.
    CBrush* Get(bool alternate) { return &brushes_[alternate ? 1 : 0]; }
    bool Alive() const;

private:
    std::array<CBrush, 2> brushes_;
};

// The process-wide brush set; made on first use and again when the drawing platform has
// forgotten its objects.
BrushSet& Brushes();
